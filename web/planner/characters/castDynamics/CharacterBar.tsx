// The bar of characters above the matrix: adding a character, and either a
// selected group's membership or a pill per character that hides or shows
// its column and drags sideways to reorder the cast.

import { useState, type DragEvent } from "react";
import { characterColor } from "../../records/colors";
import type { CmmGroup } from "../../records/matrixRecords";

interface Props {
  chars: readonly string[];
  charColors: Readonly<Record<string, string>>;
  onAddChar(name: string): void;
  group: CmmGroup | null;
  onGroupChars(chars: string[]): void;
  hidden: ReadonlySet<string>;
  onToggleHidden(name: string): void;
  onCharPillOrderChange(names: string[]): void;
}

export function AddCharacter({ chars, onAddChar }: Pick<Props, "chars" | "onAddChar">) {
  const [name, setName] = useState<string | null>(null);
  const add = () => {
    const trimmed = (name ?? "").trim();
    if (trimmed && !chars.includes(trimmed)) onAddChar(trimmed);
    setName(null);
  };
  return name === null ? (
    <button type="button" onClick={() => setName("")}>
      Add Character
    </button>
  ) : (
    <input
      autoFocus
      className="rounded border border-card-border px-1"
      placeholder="Character name…"
      value={name}
      onChange={(e) => setName(e.target.value)}
      onKeyDown={(e) => e.key === "Enter" && add()}
      onBlur={add}
    />
  );
}

/** The order after dropping `moved` before or after `target`, by the half of the target it lands on. */
export function reorderPills(order: readonly string[], moved: string, target: string, after: boolean): string[] {
  if (moved === target) return [...order];
  const rest = order.filter((n) => n !== moved);
  const at = rest.indexOf(target) + (after ? 1 : 0);
  return [...rest.slice(0, at), moved, ...rest.slice(at)];
}

export function CharacterBar(props: Props) {
  const { chars, charColors, group } = props;
  const [dragged, setDragged] = useState<string | null>(null);
  const drop = (event: DragEvent<HTMLElement>, target: string) => {
    event.preventDefault();
    if (dragged === null) return;
    const box = event.currentTarget.getBoundingClientRect();
    props.onCharPillOrderChange(reorderPills(chars, dragged, target, event.clientX > box.left + box.width / 2));
    setDragged(null);
  };
  return (
    <div data-character-bar className="flex flex-wrap items-center gap-1 border-b border-card-border px-3 py-2 text-xs">
      <span>Characters:</span>
      <AddCharacter chars={chars} onAddChar={props.onAddChar} />
      {group ? (
        <>
          <span>In group:</span>
          {group.chars.length === 0 && <span>None yet —</span>}
          {group.chars.map((c) => (
            <span key={c} className="rounded-full px-2 text-white" style={{ background: characterColor(c, charColors) }}>
              {c}
              <button type="button" title="Remove from group" onClick={() => props.onGroupChars(group.chars.filter((n) => n !== c))}>
                ✕
              </button>
            </span>
          ))}
          {chars
            .filter((c) => !group.chars.includes(c))
            .map((c) => (
              <button key={c} type="button" title="Add to group" className="rounded-full border border-card-border px-2" onClick={() => props.onGroupChars([...group.chars, c])}>
                + {c}
              </button>
            ))}
        </>
      ) : (
        chars.map((c) => (
          <button
            key={c}
            type="button"
            draggable
            data-pill={c}
            aria-pressed={!props.hidden.has(c)}
            className="rounded-full px-2"
            style={props.hidden.has(c) ? { border: "1px dashed #94a3b8" } : { background: characterColor(c, charColors), color: "white" }}
            onClick={() => props.onToggleHidden(c)}
            onDragStart={() => setDragged(c)}
            onDragOver={(e) => e.preventDefault()}
            onDrop={(e) => drop(e, c)}
          >
            {c}
          </button>
        ))
      )}
    </div>
  );
}
