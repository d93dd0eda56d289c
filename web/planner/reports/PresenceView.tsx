// Character Presence & POV: the presence matrix and who shares the stage.

import { useRef } from "react";
import { earlyExits } from "./cast";
import { insight, type Insight } from "./insights";
import type { ReportModel } from "./reportModel";
import type { ReportViewProps } from "./reportView";
import { useVisibleColumns, type ColumnPlace } from "./visibleColumns";
import { castColor, EmptyText, Insights, Panel, SectionHeader } from "./widgets";
import { counted } from "../text/counted";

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
        `${a.name} and ${b.name} share the stage in ${shared} of ${counted(n, "scene")}.`,
        ` ${shared < n / 3 ? "Your two leads rarely meet directly." : "They drive most scenes together."}`,
      ),
    );
  }
  for (const person of earlyExits(presence, n)) {
    lines.push(insight("warn", `${person.name} exits early,`, ` last seen in scene ${person.rows[person.rows.length - 1] + 1} of ${n}.`));
  }
  return lines.slice(0, 3);
}

function openCell(target: EventTarget, openScene: (row: number) => void) {
  const cell = (target as HTMLElement).closest<HTMLElement>("td[data-scene]");
  if (cell) openScene(Number(cell.dataset.scene));
}

/** Where the scene columns of the matrix stand, measured on two columns drawn; a cell's size before they are. */
function matrixPlace(scroller: HTMLElement | null, table: HTMLTableElement | null, first: number): ColumnPlace {
  const cells = table?.rows[0]?.querySelectorAll<HTMLElement>("td[data-scene]");
  if (!scroller || !cells || cells.length < 2) return { offset: 0, pitch: 21 };
  const [a, b] = [cells[0].getBoundingClientRect(), cells[1].getBoundingClientRect()];
  const pitch = b.left - a.left || 21;
  return { offset: a.left - scroller.getBoundingClientRect().left + scroller.scrollLeft - first * pitch, pitch };
}

export function PresenceView({ model, openScene }: ReportViewProps) {
  const { presence, rows } = model;
  // Fourteen rows of thousands of cells on a long book: only the columns in
  // view are drawn; the table moves along by the columns left out before them.
  const scroller = useRef<HTMLDivElement>(null);
  const table = useRef<HTMLTableElement>(null);
  const shownFirst = useRef(0);
  const { first, end, pitch } = useVisibleColumns(scroller, rows.length, () => matrixPlace(scroller.current, table.current, shownFirst.current));
  shownFirst.current = first;
  const spread = first > 0 || end < rows.length ? { display: "inline-block", paddingLeft: first * pitch, paddingRight: (rows.length - end) * pitch } : undefined;
  const shown = rows.slice(first, end).map((row, j) => ({ row, k: first + j }));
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
          <div className="rh-hscroll" ref={scroller}>
            <div style={spread}>
              {/* One listener for the whole matrix: a long book has tens of thousands of cells. */}
              <table ref={table} className="rh-matrix" onClick={(event) => openCell(event.target, openScene)}>
                <tbody>
                  {presence.map((person) => {
                    const on = new Set(person.rows);
                    const color = castColor(person.name, model.charColors);
                    return (
                      <tr key={person.name} data-character={person.name}>
                        <th className="rh-matrix-name">
                          {person.name} <span className="rh-note">{person.rows.length} sc</span>
                        </th>
                        {shown.map(({ row, k }) => {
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
                    {shown.map(({ row, k }) => (
                      <td key={k} className="rh-matrix-title">
                        <span title={row.title}>{row.title}</span>
                      </td>
                    ))}
                  </tr>
                </tbody>
              </table>
            </div>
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
