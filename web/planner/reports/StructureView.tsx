// Structure vs Template: the rows laid over a story shape, with the fit and
// the beats that have no developed scene near their place.

import { useState } from "react";
import { followsShape, matchBeats, storyShapes } from "./craft";
import { perModel } from "./reportModel";
import type { ReportViewProps } from "./reportView";
import { EmptyText, Panel, SectionHeader, Tiles } from "./widgets";

/** The names a board gives its beats: its scene titles and its act labels. */
const boardNames = perModel((model) => [...model.rows.map((row) => row.title), ...model.acts.map((act) => act.label)]);

export function StructureView({ model, openScene }: ReportViewProps) {
  const [shapeKey, setShapeKey] = useState("stc");
  const header = (
    <SectionHeader
      title="Structure vs Template"
      subtitle="Your book laid over a proven story shape, with a fit score and any expected beats that have no developed scene. A guide, not a rule: departures can be deliberate."
    />
  );
  if (model.rows.length === 0) {
    return (
      <>
        {header}
        <EmptyText>No scenes on the board yet. Add scenes and act markers, then give them titles or purposes so beats can be matched.</EmptyText>
      </>
    );
  }
  const shape = storyShapes.find((s) => s.key === shapeKey) ?? storyShapes[0];
  const { beats, covered, fit } = matchBeats(model.rows, shape);
  const missing = beats.length - covered;
  const follows = followsShape(boardNames(model), shape);
  return (
    <>
      {header}
      <div className="rh-buttons rh-shapes">
        {storyShapes.map((s) => (
          <button type="button" key={s.key} className={`rh-button${s.key === shape.key ? " rh-button-main" : ""}`} aria-pressed={s.key === shape.key} onClick={() => setShapeKey(s.key)}>
            {s.name}
          </button>
        ))}
      </div>
      <Tiles
        tiles={[
          follows
            ? { label: "Structural fit", value: `${fit}%`, sub: shape.name }
            : { label: "Structural fit", value: "—", sub: `no scene or act is named for its beats` },
          { label: "Beats developed", value: covered, unit: `/${beats.length}`, sub: "have a real scene" },
          { label: "Missing beats", value: missing, sub: missing === 0 ? "full coverage" : "no scene yet" },
        ]}
      />
      <Panel title={`${shape.name} beats`} note="expected position across the book">
        <div className="rh-list">
          {beats.map((beat) => (
            <button
              type="button"
              key={beat.label}
              className="rh-row-button"
              data-beat={beat.label}
              disabled={beat.row === null}
              onClick={() => beat.row !== null && openScene(beat.row)}
            >
              <span className={beat.row === null ? "rh-note" : "rh-done"}>{beat.row === null ? "○" : "✓"}</span>
              <span>{beat.label}</span>
              <span className="rh-note">{beat.row === null ? `no scene ≈ ${beat.target + 1}` : `≈ scene ${beat.row + 1}`}</span>
            </button>
          ))}
        </div>
      </Panel>
    </>
  );
}
