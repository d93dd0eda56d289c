// The beat's sticky notes beside its prose: add, open and edit one at a time,
// tick off, reorder by dragging, tag with a category, characters and places,
// and move to another beat.

import { useEffect, useMemo, useRef, useState } from "react";
import { characterColor } from "../../records/colors";
import { newStickyNote, readStickyNotes, stickyNoteCategories, withNoteChars, type StickyNote } from "../../records/stickyNotes";
import { registerBeatWriterFlush } from "../../store/beatWriterFlush";
import { BeatLinkPicker } from "../BeatLinkPicker";
import { beatRowLabel, beatRows, movedNote, noteCardColors, notesOfBeat, reorderShownNotes } from "../../records/sceneNotes";

export interface SceneNotesFlyoutProps {
  slotIdx: number;
  stackIdx: number | null;
  cardUid?: string | null;
  stickyNotes: readonly unknown[];
  onStickyNotesChange: (notes: StickyNote[]) => void;
  charColors?: Readonly<Record<string, string>>;
  allChars: readonly string[];
  allLocations: readonly string[];
  slotTitles?: readonly (string | null | undefined)[];
  stackTitles?: readonly (readonly (string | null | undefined)[] | null | undefined)[];
  isDark?: boolean;
  width?: number;
  onEditingChange?: (editing: boolean) => void;
}

export function SceneNotesFlyout(props: SceneNotesFlyoutProps) {
  const propsRef = useRef(props);
  propsRef.current = props;
  const all = readStickyNotes(props.stickyNotes);
  const beat = { slotIdx: props.slotIdx, stackIdx: props.stackIdx, cardUid: props.cardUid };
  const mine = notesOfBeat(all, beat);
  const [hideDone, setHideDone] = useState(false);
  const [openId, setOpenId] = useState<string | null>(null);
  const [dragId, setDragId] = useState<string | null>(null);
  const [pendingMove, setPendingMove] = useState<{ slot: number | null; stack: number | null } | null>(null);
  const [listHeight, setListHeight] = useState<number | null>(null);
  const list = useRef<HTMLDivElement>(null);
  // The open note's text as typed, stored on blur, "Done", and whenever the note could be left unseen.
  const draft = useRef<{ id: string; text: string } | null>(null);

  // Two writes in one step (the typed text, then a move) each start from the list the last one left.
  const write = (notes: StickyNote[]) => {
    propsRef.current = { ...propsRef.current, stickyNotes: notes };
    propsRef.current.onStickyNotesChange(notes);
  };
  const update = (id: string, change: (note: StickyNote) => StickyNote) => {
    const notes = readStickyNotes(propsRef.current.stickyNotes);
    write(notes.map((note) => (note.id === id ? change(note) : note)));
  };
  const storeDraft = () => {
    const typed = draft.current;
    if (!typed) return;
    const note = readStickyNotes(propsRef.current.stickyNotes).find((n) => n.id === typed.id);
    if (note && note.text !== typed.text) update(typed.id, (n) => ({ ...n, text: typed.text }));
  };
  const storeDraftRef = useRef(storeDraft);
  storeDraftRef.current = storeDraft;

  useEffect(() => registerBeatWriterFlush(() => storeDraftRef.current()), []);
  useEffect(() => () => storeDraftRef.current(), []);

  useEffect(() => {
    propsRef.current.onEditingChange?.(openId !== null);
  }, [openId]);
  useEffect(() => () => propsRef.current.onEditingChange?.(false), []);

  useEffect(() => {
    const element = list.current;
    if (!element || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(() => setListHeight(element.clientHeight));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  const openNote = (id: string | null) => {
    storeDraft();
    const note = all.find((n) => n.id === id);
    draft.current = note ? { id: note.id, text: note.text } : null;
    setPendingMove(null);
    setOpenId(note ? note.id : null);
  };

  const add = () => {
    const stacked = props.stackIdx !== null && props.stackIdx >= 0;
    const note = newStickyNote(Date.now(), { slotIndex: props.slotIdx, stackPos: stacked ? props.stackIdx : null, cardUid: props.cardUid ?? null });
    write([...readStickyNotes(propsRef.current.stickyNotes), note]);
  };

  const doneCount = mine.filter((n) => n.done).length;
  const shown = hideDone ? mine.filter((n) => !n.done) : mine;
  const rows = useMemo(() => (props.slotTitles ? beatRows(props.slotTitles, props.stackTitles ?? []) : []), [props.slotTitles, props.stackTitles]);
  const dark = !!props.isDark;
  const charColors = props.charColors ?? {};

  return (
    <aside
      data-scene-notes
      className={`flex h-full shrink-0 flex-col border-r ${dark ? "border-white/10 bg-slate-900 text-slate-100" : "border-black/10 bg-slate-50 text-slate-900"}`}
      style={{ width: props.width ?? 220 }}
    >
      <header className="flex items-center gap-2 px-3 py-2">
        <h3 className="text-sm font-semibold">Scene Notes</h3>
        <span className="text-xs opacity-60">{mine.filter((n) => !n.done).length} open</span>
        <button type="button" className="ml-auto rounded px-1.5 py-0.5 text-xs hover:bg-black/10" onClick={add}>
          +<span> Add note</span>
        </button>
      </header>
      {doneCount > 0 && (
        <button type="button" className="mx-3 self-start text-[11px] underline opacity-70" onClick={() => setHideDone(!hideDone)}>
          {hideDone ? `Show ${doneCount} done` : "Hide done"}
        </button>
      )}
      <div ref={list} className="flex min-h-0 flex-1 flex-col gap-2 overflow-auto p-2">
        {mine.length === 0 && <div className="text-xs opacity-60">No notes for this scene yet.</div>}
        {shown.map((note) => {
          const colors = noteCardColors(note, charColors, dark);
          const isOpen = note.id === openId;
          const tick = (
            <button
              type="button"
              className="h-4 w-4 shrink-0 rounded-full border text-[9px] leading-none"
              style={{ borderColor: colors.bar, background: note.done ? colors.bar : "transparent", color: "#fff" }}
              aria-label={note.done ? "Mark not done" : "Mark done"}
              onClick={(event) => {
                event.stopPropagation();
                update(note.id, (n) => ({ ...n, done: !n.done }));
              }}
            >
              {note.done ? "✓" : ""}
            </button>
          );
          const head = (
            <div className="flex items-center gap-2">
              {tick}
              <span className="text-[10px] font-semibold uppercase tracking-wide" style={{ color: colors.text }}>
                {colors.label}
              </span>
              <button
                type="button"
                className="ml-auto rounded px-1 text-xs opacity-60 hover:opacity-100"
                title="Delete note"
                onClick={(event) => {
                  event.stopPropagation();
                  if (draft.current?.id === note.id) draft.current = null;
                  if (openId === note.id) setOpenId(null);
                  write(readStickyNotes(propsRef.current.stickyNotes).filter((n) => n.id !== note.id));
                }}
              >
                ✕
              </button>
            </div>
          );
          if (!isOpen) {
            return (
              <div
                key={note.id}
                data-scene-note={note.id}
                draggable
                className="cursor-pointer rounded p-2 text-xs shadow-sm"
                style={{ background: colors.bg, color: colors.text, borderTop: `3px solid ${colors.bar}`, opacity: dragId === note.id ? 0.5 : 1 }}
                onClick={() => openNote(note.id)}
                onDragStart={(event) => {
                  setDragId(note.id);
                  event.dataTransfer.effectAllowed = "move";
                  event.dataTransfer.setData("text/plain", note.id);
                }}
                onDragEnd={() => setDragId(null)}
                onDragOver={(event) => dragId && dragId !== note.id && event.preventDefault()}
                onDrop={(event) => {
                  event.preventDefault();
                  if (dragId) write(reorderShownNotes(readStickyNotes(propsRef.current.stickyNotes), shown.map((n) => n.id), dragId, note.id));
                  setDragId(null);
                }}
              >
                {head}
                <div className={`mt-1 line-clamp-4 whitespace-pre-wrap ${note.done ? "line-through opacity-50" : ""}`}>{note.text || <span className="opacity-50">Tap to write…</span>}</div>
                {note.chars.length > 0 && (
                  <div className="mt-1 flex flex-wrap gap-1">
                    {note.chars.slice(0, 3).map((name) => (
                      <span key={name} className="rounded-full px-1.5 text-[10px] text-white" style={{ background: characterColor(name, charColors) }}>
                        {name}
                      </span>
                    ))}
                    {note.chars.length > 3 && <span className="text-[10px]">+{note.chars.length - 3}</span>}
                  </div>
                )}
              </div>
            );
          }
          const moveLabel = pendingMove && (beatRowLabel(rows, pendingMove.slot, pendingMove.stack) ?? "Not linked");
          return (
            <div key={note.id} data-scene-note={note.id} data-open className="flex flex-col gap-2 rounded p-2 text-xs shadow" style={{ background: colors.bg, color: colors.text, borderTop: `3px solid ${colors.bar}` }}>
              {head}
              <div className="flex items-center gap-1">
                {props.slotTitles && (
                  <>
                    <span title="Reassign this note to another beat">Beat</span>
                    <BeatLinkPicker
                      value={note.slotIndex ?? null}
                      stackValue={note.stackPos ?? null}
                      slotTitles={props.slotTitles}
                      stackTitles={props.stackTitles ?? []}
                      dark={dark}
                      onChange={(slot, stack) => {
                        const same = slot === (note.slotIndex ?? null) && (slot === null || stack === (note.stackPos ?? null));
                        setPendingMove(same ? null : { slot, stack });
                      }}
                    />
                  </>
                )}
                <button
                  type="button"
                  className="ml-auto rounded bg-black/10 px-2 py-0.5 font-semibold"
                  title="Done editing"
                  onClick={() => {
                    storeDraft();
                    draft.current = null;
                    setOpenId(null);
                  }}
                >
                  Done
                </button>
              </div>
              {pendingMove && (
                <div className="rounded border border-black/20 p-2" role="alertdialog">
                  <div>Move this note to {moveLabel}? It will leave this beat.</div>
                  <div className="mt-1 flex gap-2">
                    <button
                      type="button"
                      className="rounded bg-black/20 px-2 py-0.5 font-semibold"
                      onClick={() => {
                        storeDraft();
                        draft.current = null;
                        update(note.id, (n) => movedNote(n, pendingMove.slot, pendingMove.stack));
                        setPendingMove(null);
                        setOpenId(null);
                      }}
                    >
                      Move note
                    </button>
                    <button type="button" className="rounded px-2 py-0.5" onClick={() => setPendingMove(null)}>
                      Cancel
                    </button>
                  </div>
                </div>
              )}
              <textarea
                autoFocus
                className="w-full resize-none rounded border border-black/10 bg-white/60 p-1 text-sm text-slate-900"
                style={{ minHeight: listHeight ? Math.round(listHeight * 0.7) : 200 }}
                placeholder="Write your note…"
                defaultValue={note.text}
                onChange={(event) => {
                  draft.current = { id: note.id, text: event.target.value };
                  event.target.style.height = "auto";
                  event.target.style.height = `${event.target.scrollHeight}px`;
                }}
                onBlur={storeDraft}
              />
              <ChipRow
                label="Category"
                items={stickyNoteCategories.map((c) => ({ key: c.id, label: c.label, color: c.color, on: note.category === c.id }))}
                onToggle={(key) => update(note.id, (n) => ({ ...n, category: n.category === key ? null : (key as StickyNote["category"]) }))}
              />
              {props.allChars.length > 0 && (
                <ChipRow
                  label="Characters"
                  items={props.allChars.map((name) => ({ key: name, label: name, color: charColors[name] || "#94a3b8", on: note.chars.includes(name) }))}
                  onToggle={(name) => update(note.id, (n) => withNoteChars(n, n.chars.includes(name) ? n.chars.filter((c) => c !== name) : [...n.chars, name]))}
                />
              )}
              {props.allLocations.length > 0 && (
                <ChipRow
                  label="Locations"
                  items={props.allLocations.map((name) => ({ key: name, label: name, color: "#b45309", on: (note.locations ?? []).includes(name) }))}
                  onToggle={(name) =>
                    update(note.id, (n) => {
                      const have = n.locations ?? [];
                      return { ...n, locations: have.includes(name) ? have.filter((l) => l !== name) : [...have, name] };
                    })
                  }
                />
              )}
            </div>
          );
        })}
      </div>
    </aside>
  );
}

function ChipRow(props: { label: string; items: { key: string; label: string; color: string; on: boolean }[]; onToggle: (key: string) => void }) {
  return (
    <div>
      <div className="mb-1 text-[10px] font-semibold uppercase opacity-60">{props.label}</div>
      <div className="flex flex-wrap gap-1">
        {props.items.map((item) => (
          <button
            key={item.key}
            type="button"
            aria-pressed={item.on}
            className="rounded-full border px-1.5 py-0.5 text-[10px]"
            style={item.on ? { background: item.color, borderColor: item.color, color: "#fff" } : { borderColor: item.color, color: item.color }}
            onClick={() => props.onToggle(item.key)}
          >
            {item.label}
          </button>
        ))}
      </div>
    </div>
  );
}
