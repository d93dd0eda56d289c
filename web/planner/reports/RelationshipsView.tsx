// Undramatised Relationships: matrix links whose characters never share a
// scene, and those that reach the page.

import type { CSSProperties } from "react";
import { BlocksInView } from "./blocksInView";
import { relationships, relationshipType, type Relationship } from "./cast";
import { plural } from "./insights";
import { perModel } from "./reportModel";
import type { ReportViewProps } from "./reportView";
import { EmptyText, Panel, SectionHeader, Tiles } from "./widgets";

function TypeChip({ linkType }: { linkType: string }) {
  const type = relationshipType(linkType);
  return (
    <span className="rh-chip rh-chip-type" style={{ "--rh-type": type.color } as CSSProperties}>
      {type.label}
    </span>
  );
}

/** About one link's line with the gap after it; a matrix of hundreds of links draws them a block at a time. */
const rowHeight = 34;

const relationshipsOf = perModel((model) => relationships(model.links, model.cast));

export function RelationshipsView({ model, openScene }: ReportViewProps) {
  const { designed, dramatised, undramatised } = relationshipsOf(model);
  const header = (
    <SectionHeader
      title="Undramatised Relationships"
      subtitle="Every relationship you designed in the Character Motivation Matrix, checked against the scenes where those characters actually share the page. A dynamic you planned but never staged is intent that never reached the reader."
    />
  );
  if (designed.length === 0) {
    return (
      <>
        {header}
        <EmptyText>
          No character relationships defined yet. Build links between characters in the Character Motivation Matrix, then tag both characters to the scenes where their dynamic plays out.
        </EmptyText>
      </>
    );
  }
  const line = (r: Relationship) => r.link.chars.join("  ·  ");
  return (
    <>
      {header}
      <Tiles
        tiles={[
          { label: "Relationships designed", value: designed.length, sub: "in the matrix" },
          { label: "Reached the page", value: dramatised.length, sub: "staged in a scene" },
          { label: "Undramatised", value: undramatised.length, sub: undramatised.length === 0 ? "all staged" : "never shown together" },
          { label: "Coverage", value: Math.round((dramatised.length / designed.length) * 100), unit: "%", sub: "of designed dynamics" },
        ]}
      />
      <Panel title="Never staged together" note="designed, but the characters never share a scene">
        {undramatised.length === 0 ? (
          <EmptyText>Every relationship you designed appears in at least one scene. Nothing is stranded in the planning.</EmptyText>
        ) : (
          <ul className="rh-list">
            <BlocksInView
              count={undramatised.length}
              height={rowHeight}
              entries={(from, to) =>
                undramatised.slice(from, to).map((r) => (
                  <li key={r.link.id} className="rh-link-row" data-link={r.link.id}>
                    <TypeChip linkType={r.link.linkType} />
                    <span>{line(r)}</span>
                    {r.link.name && <span className="rh-note">{r.link.name}</span>}
                    <span className="rh-note">0 scenes together</span>
                  </li>
                ))
              }
            />
          </ul>
        )}
      </Panel>
      {dramatised.length > 0 && (
        <Panel title="Staged on the page" note="scenes where the dynamic actually plays">
          <ul className="rh-list">
            <BlocksInView
              count={dramatised.length}
              height={rowHeight}
              entries={(from, to) =>
                dramatised.slice(from, to).map((r) => (
                  <li key={r.link.id} className="rh-link-row" data-link={r.link.id}>
                    <TypeChip linkType={r.link.linkType} />
                    <span>
                      {r.link.chars.join(", ")}
                      {r.link.name ? `  —  ${r.link.name}` : ""}
                    </span>
                    <button type="button" className="rh-row-button" data-scene={r.scenes[0]} onClick={() => openScene(r.scenes[0])}>
                      {r.scenes.length} {plural(r.scenes.length, "scene")} →
                    </button>
                  </li>
                ))
              }
            />
          </ul>
        </Panel>
      )}
    </>
  );
}
