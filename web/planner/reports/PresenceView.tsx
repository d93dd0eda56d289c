// Character Presence & POV: the presence matrix and who shares the stage.

import { insight, type Insight } from "./insights";
import type { ReportModel } from "./reportModel";
import type { ReportViewProps } from "./reportView";
import { castColor, EmptyText, Insights, Panel, SectionHeader } from "./widgets";

export function presenceInsights(model: ReportModel): Insight[] {
  const { presence, rows } = model;
  const n = rows.length;
  const lines: Insight[] = [];
  if (presence.length >= 2) {
    const [a, b] = presence;
    const onB = new Set(b.rows);
    const shared = a.rows.filter((k) => onB.has(k)).length;
    lines.push(
      insight(
        "info",
        `${a.name} and ${b.name} share the stage in ${shared} of ${n} scenes.`,
        ` ${shared < n / 3 ? "Your two leads rarely meet directly." : "They drive most scenes together."}`,
      ),
    );
  }
  for (const person of presence.slice(0, 6)) {
    const last = person.rows[person.rows.length - 1];
    if (last < n - 2) lines.push(insight("warn", `${person.name} exits early,`, ` last seen in scene ${last + 1} of ${n}.`));
  }
  return lines.slice(0, 3);
}

function openCell(target: EventTarget, openScene: (row: number) => void) {
  const cell = (target as HTMLElement).closest<HTMLElement>("td[data-scene]");
  if (cell) openScene(Number(cell.dataset.scene));
}

export function PresenceView({ model, openScene }: ReportViewProps) {
  const { presence, rows } = model;
  return (
    <>
      <SectionHeader
        title="Character Presence & POV"
        subtitle="Who is on the page, scene by scene. An amber ring marks the point-of-view character. Click any cell to open that scene."
      />
      <Panel title="Presence matrix" note="rows: characters · columns: scenes in order">
        {presence.length === 0 ? (
          <EmptyText>No characters tagged to scenes yet.</EmptyText>
        ) : (
          <div className="rh-hscroll">
            {/* One listener for the whole matrix: a long book has tens of thousands of cells. */}
            <table className="rh-matrix" onClick={(event) => openCell(event.target, openScene)}>
              <tbody>
                {presence.map((person) => {
                  const on = new Set(person.rows);
                  const color = castColor(person.name, model.charColors);
                  return (
                    <tr key={person.name} data-character={person.name}>
                      <th className="rh-matrix-name">
                        {person.name} <span className="rh-note">{person.rows.length} sc</span>
                      </th>
                      {rows.map((row, k) => {
                        const pov = row.pov === person.name;
                        return (
                          <td
                            key={k}
                            className={`rh-cell${on.has(k) ? " rh-cell-on" : ""}${pov ? " rh-cell-pov" : ""}`}
                            style={on.has(k) ? { background: color } : undefined}
                            title={`${person.name} · ${row.title}${pov ? " · POV" : ""}`}
                            data-scene={k}
                          />
                        );
                      })}
                    </tr>
                  );
                })}
                <tr>
                  <th />
                  {rows.map((row, k) => (
                    <td key={k} className="rh-matrix-title">
                      <span>{row.title}</span>
                    </td>
                  ))}
                </tr>
              </tbody>
            </table>
          </div>
        )}
      </Panel>
      {presence.length > 0 && (
        <Panel title="Reading">
          <Insights lines={presenceInsights(model)} />
        </Panel>
      )}
    </>
  );
}
