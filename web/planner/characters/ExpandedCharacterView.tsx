// The expanded character view over the whole window: the character pills
// (drag to reorder), text and link filters, and one character's bio, facts,
// backstory and motivations side by side.

import { useState, type DragEvent } from "react";
import { createPortal } from "react-dom";
import { characterColor } from "../records/colors";
import { BioFields } from "./BioFields";
import { CharacterAvatar } from "./CharacterAvatar";
import { CharacterNotes } from "./EngineNotes";
import { EntrySection } from "./EntrySection";
import type { EntryKind, ProfileEntry } from "./entryKinds";
import type { ProfileView } from "./profileView";
import { own } from "../records/recordValues";

type LinkFilter = "all" | "unused" | "used";

export interface ExpandedCharacterViewProps {
  view: ProfileView;
  selected: string | null;
  onSelect(name: string): void;
  onClose(): void;
}

/** The pills' new order: the dragged name before or after the target. */
function movedPill(names: readonly string[], dragged: string, target: string, where: "before" | "after"): string[] {
  const rest = names.filter((n) => n !== dragged);
  const at = rest.indexOf(target);
  if (at < 0 || dragged === target) return [...names];
  rest.splice(where === "before" ? at : at + 1, 0, dragged);
  return rest;
}

const columns: readonly { kind: EntryKind; title: string }[] = [
  { kind: "facts", title: "Facts" },
  { kind: "backstory", title: "Backstory" },
  { kind: "motivations", title: "Motivations" },
];

export function ExpandedCharacterView({ view, selected, onSelect, onClose }: ExpandedCharacterViewProps) {
  const { props } = view;
  const [text, setText] = useState("");
  const [links, setLinks] = useState<LinkFilter>("all");
  const [dragged, setDragged] = useState<string | null>(null);
  const needle = text.trim().toLowerCase();
  const visible = (e: ProfileEntry) => {
    const linked = (e.sceneRefs?.length ?? 0) > 0;
    if (links === "used" && !linked) return false;
    if (links === "unused" && linked) return false;
    return needle === "" || e.text.toLowerCase().includes(needle);
  };
  const where = (event: DragEvent<HTMLElement>) => {
    const rect = event.currentTarget.getBoundingClientRect();
    return event.clientX < rect.left + rect.width / 2 ? "before" : "after";
  };
  const name = selected !== null && props.allChars.includes(selected) ? selected : null;

  return createPortal(
    <div data-expanded-character-view className="fixed inset-0 z-[55] flex flex-col bg-slate-900/95 p-4 text-slate-100">
      <div className="flex flex-wrap items-center gap-2">
        <div className="flex flex-1 flex-wrap gap-1" aria-label="Characters">
          {props.allChars.map((n) => (
            <button
              key={n}
              type="button"
              data-character-pill={n}
              draggable={!!props.onCharPillOrderChange}
              aria-pressed={n === name}
              className={`rounded-full px-3 py-0.5 text-sm text-white ${n === name ? "ring-2 ring-white" : "opacity-80"}`}
              style={{ background: characterColor(n, props.charColors) }}
              onClick={() => onSelect(n)}
              onDragStart={(e) => {
                e.dataTransfer.setData("text/plain", n);
                setDragged(n);
              }}
              onDragEnd={() => setDragged(null)}
              onDragOver={(e) => dragged && dragged !== n && e.preventDefault()}
              onDrop={(e) => {
                e.preventDefault();
                if (dragged) props.onCharPillOrderChange?.(movedPill(props.allChars, dragged, n, where(e)));
                setDragged(null);
              }}
            >
              {n}
            </button>
          ))}
        </div>
        <span className="flex items-center gap-1">
          <input aria-label="Filter entries" placeholder="Filter entries…" className="rounded px-2 py-0.5 text-sm text-slate-800" value={text} onChange={(e) => setText(e.target.value)} />
          {text && (
            <button type="button" aria-label="Clear filter" onClick={() => setText("")}>
              ✕
            </button>
          )}
        </span>
        <span className="flex gap-1" title="Filter all three columns by whether an entry is linked to a scene">
          {(["all", "unused", "used"] as const).map((f) => (
            <button key={f} type="button" aria-pressed={links === f} className={`rounded px-2 py-0.5 text-xs ${links === f ? "bg-white text-slate-900" : "bg-slate-700"}`} onClick={() => setLinks(f)}>
              {f}
            </button>
          ))}
        </span>
        <button type="button" aria-label="Close expanded view" className="text-lg" onClick={onClose}>
          ✕
        </button>
      </div>
      {name === null ? (
        <p className="m-auto opacity-70">Select a character above to begin</p>
      ) : (
        <div className="mt-4 grid min-h-0 flex-1 grid-cols-5 gap-3 overflow-auto">
          <section className="flex flex-col items-center gap-2">
            <h3 className="self-start text-sm font-semibold">Character</h3>
            <button type="button" title="Upload character photo" onClick={() => view.pickPhoto(name)}>
              <CharacterAvatar name={name} photo={own(props.charPhotos ?? {}, name)} color={characterColor(name, props.charColors)} size={96} />
            </button>
            <span className="text-xs opacity-70">Tap photo to replace</span>
            <span className="text-base font-semibold">{name}</span>
            <div className="w-full">
              <CharacterNotes props={props} name={name} />
            </div>
          </section>
          <section>
            <h3 className="mb-1 text-sm font-semibold">Bio</h3>
            <BioFields bio={own(props.charBios ?? {}, name) ?? {}} onChange={props.onCharBioChange && ((bio) => props.onCharBioChange?.(name, bio))} />
          </section>
          {columns.map(({ kind, title }) => {
            const lists = view.lists(name);
            return (
              <section key={kind} data-column={kind}>
                <h3 className="mb-1 text-sm font-semibold">{title}</h3>
                <EntrySection
                  key={`${name}/${kind}`}
                  kind={kind}
                  entries={lists.entries(kind)}
                  onChange={(entries) => lists.change(kind, entries)}
                  onDeleteEntry={(id) => view.deleteEntry(name, kind, id)}
                  order={view.orders[kind]}
                  onOrderChange={(order) => view.setOrder(kind, order)}
                  context={view.context(name, kind)}
                  visible={visible}
                />
              </section>
            );
          })}
        </div>
      )}
    </div>,
    document.body,
  );
}
