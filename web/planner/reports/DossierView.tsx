// Development Dossier: the project assembled into one printable story bible
// of overview, characters, plants, questions, locations and scene outline.

import { useMemo } from "react";
import { formatCount, formatReadingTime } from "../records/textFormat";
import { BlocksInView } from "./blocksInView";
import { dossierCharacters, dossierLocations, threadLines } from "./dossier";
import { useReportProject } from "./reportProject";
import type { ReportViewProps } from "./reportView";
import { castColor, EmptyText, Panel, SectionHeader, Tiles } from "./widgets";
import { counted } from "../text/counted";

const scenes = (n: number) => counted(n, "scene");
const statusColor: Readonly<Record<string, string>> = { "paid-off": "var(--rh-good)", answered: "var(--rh-good)", dropped: "var(--rh-muted)" };

function ThreadList({ lines }: { lines: ReturnType<typeof threadLines> }) {
  if (lines.length === 0) return <EmptyText>None yet.</EmptyText>;
  return (
    <ul className="rh-list">
      <BlocksInView
        count={lines.length}
        height={34}
        entries={(from, to) =>
          lines.slice(from, to).map((line, j) => (
            <li key={from + j} className="rh-dossier-line">
              <span className="rh-swatch" style={{ background: statusColor[line.status] ?? "var(--rh-warn)" }} />
              <b>{line.name}</b> <span className="rh-note">· {line.type}</span> <span className="rh-chip rh-chip-muted">{line.status}</span>
            </li>
          ))
        }
      />
    </ul>
  );
}

export function DossierView({ model }: ReportViewProps) {
  const project = useReportProject();
  const records = project?.records ?? { plantPayoffs: [], storyQuestions: [], charProfiles: {}, locProfiles: {} };
  const target = project?.board.targetWordCount ?? null;
  const characters = useMemo(() => dossierCharacters(model.rows, model.cast, records.charProfiles, model.links), [model, records.charProfiles]);
  const locations = useMemo(() => dossierLocations(model.rows, records.locProfiles), [model, records.locProfiles]);
  const paid = model.threads.filter((thread) => thread.status === "paid").length;
  const n = model.rows.length;
  return (
    <>
      <SectionHeader
        title="Development Dossier"
        subtitle="Your whole project assembled into one story bible: overview, characters and motivations, plot threads, chronology and locations. Use “Save bible as PDF” in the top bar to export it."
      />
      <Panel title="Overview">
        <Tiles
          tiles={[
            {
              label: "Total words",
              value: formatCount(model.totalWords),
              sub: target ? `of ${formatCount(target)} target` : formatReadingTime(model.totalWords),
            },
            { label: "Scenes", value: n, unit: `/${Math.max(n, model.drafted)}`, sub: `${model.drafted} drafted` },
            { label: "Cast", value: characters.length, sub: "characters" },
            { label: "Threads", value: model.threads.length, sub: `${paid} resolved` },
          ]}
        />
        <div className="rh-pills">
          {model.acts.map((act) => (
            <span key={act.act} className="rh-chip rh-chip-muted" data-act={act.act}>
              {act.label} · {counted(act.rows.length, "scene")} · {formatCount(act.words)}w
            </span>
          ))}
        </div>
      </Panel>
      <Panel title="Characters" note={`${characters.length} in the cast`}>
        {characters.length === 0 ? (
          <EmptyText>No characters yet. Add characters and fill in their motivations to build the character section of the bible.</EmptyText>
        ) : (
          <ul className="rh-list">
            {characters.map((character) => (
              <li key={character.name} className="rh-dossier-entry" data-dossier-character={character.name}>
                <div>
                  <span className="rh-swatch" style={{ background: castColor(character.name, model.charColors) }} />
                  <b>{character.name}</b>{" "}
                  <span className="rh-note">
                    {scenes(character.rows)}
                    {character.pov > 0 && ` · POV ×${character.pov}`}
                  </span>
                </div>
                {character.motivations.map((line, k) => (
                  <p key={k}>{line}</p>
                ))}
                {character.links.length > 0 && (
                  <div className="rh-pills">
                    {character.links.map((link, k) => (
                      <span key={k} className="rh-chip rh-chip-muted">
                        {link.linkType} · {link.others.join(", ")}
                        {!link.staged && " (not yet staged)"}
                      </span>
                    ))}
                  </div>
                )}
              </li>
            ))}
          </ul>
        )}
      </Panel>
      <Panel title="Plants & Pay-offs">
        <ThreadList lines={threadLines(records.plantPayoffs, "name")} />
      </Panel>
      <Panel title="Story Questions">
        <ThreadList lines={threadLines(records.storyQuestions, "text")} />
      </Panel>
      {locations.length > 0 && (
        <Panel title="Locations" note={locations.length}>
          <ul className="rh-list">
            {locations.map((location) => (
              <li key={location.name} className="rh-dossier-entry" data-dossier-location={location.name}>
                <div>
                  <b>{location.name}</b> <span className="rh-note">{scenes(location.rows)}</span>
                </div>
                {location.notes && <p>{location.notes}</p>}
                {location.entries.map((line, k) => (
                  <p key={k}>{line}</p>
                ))}
              </li>
            ))}
          </ul>
        </Panel>
      )}
      <Panel title="Scene outline" note="reading order">
        {n === 0 ? (
          <EmptyText>No scenes yet.</EmptyText>
        ) : (
          <ol className="rh-list rh-outline">
            <BlocksInView
              count={n}
              height={40}
              entries={(from, to) =>
                model.rows.slice(from, to).map((row, j) => {
                  const k = from + j;
                  const purpose = [
                    row.purpose.goal && `Goal: ${row.purpose.goal}`,
                    row.purpose.conflict && `Conflict: ${row.purpose.conflict}`,
                    row.purpose.outcome && `Outcome: ${row.purpose.outcome}`,
                  ].filter(Boolean);
                  return (
                    <li key={row.i} data-outline={k + 1}>
                      <div>
                        <b>{k + 1}</b> {row.title}
                        {row.loc && `  ·  ${row.loc}`}
                        {row.chars.length > 0 && `  ·  ${row.chars.join(", ")}`}
                      </div>
                      {purpose.length > 0 && <p className="rh-note">{purpose.join("  ·  ")}</p>}
                    </li>
                  );
                })
              }
            />
          </ol>
        )}
      </Panel>
    </>
  );
}
