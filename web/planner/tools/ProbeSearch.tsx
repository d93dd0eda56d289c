// Probe: the keyboard-driven search overlay over every board's scenes and
// the characters' entries. Arrow keys move the selection, Enter opens it.

import { useEffect, useMemo, useRef, useState } from "react";
import { createPortal } from "react-dom";
import {
  probeFieldTags,
  searchCharacters,
  searchScenes,
  type BoardSearchView,
  type CharacterEntries,
  type CharacterResult,
  type ProbeQuestion,
  type SceneResult,
} from "./probeSearch";
import { counted } from "../text/counted";
import { DialogFrame } from "../../platform/DialogFrame";

export interface ProbeSearchProps {
  open: boolean;
  onClose(): void;
  onNavigate(boardId: string, slot: number): void;
  allPlanners: readonly BoardSearchView[];
  storyQuestions: readonly ProbeQuestion[];
  charProfiles: CharacterEntries;
  charFacts: CharacterEntries;
  charBackstory: CharacterEntries;
  onOpenChar(name: string): void;
}

const dataTypeTags = {
  motivation: { label: "Motivation", color: "#f97316" },
  fact: { label: "Fact", color: "#14b8a6" },
  backstory: { label: "Backstory", color: "#a78bfa" },
} as const;

export function ProbeSearch(props: ProbeSearchProps) {
  const { open, onClose, allPlanners } = props;
  const [query, setQuery] = useState("");
  const [selected, setSelected] = useState(0);
  const input = useRef<HTMLInputElement>(null);
  const list = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!open) return;
    setQuery("");
    setSelected(0);
    const focus = setTimeout(() => input.current?.focus(), 50);
    return () => clearTimeout(focus);
  }, [open]);

  const scenes = useMemo(() => searchScenes(allPlanners, props.storyQuestions, query), [allPlanners, props.storyQuestions, query]);
  const characters = useMemo(
    () => searchCharacters({ motivation: props.charProfiles, fact: props.charFacts, backstory: props.charBackstory }, query),
    [props.charProfiles, props.charFacts, props.charBackstory, query],
  );
  const total = scenes.length + characters.length;
  useEffect(() => setSelected(0), [scenes.length, characters.length]);
  useEffect(() => {
    list.current?.querySelector(`[data-probe-index="${selected}"]`)?.scrollIntoView({ block: "nearest" });
  }, [selected]);

  if (!open) return null;

  const openResult = (index: number) => {
    if (index < scenes.length) props.onNavigate(scenes[index].plannerId, scenes[index].slotIndex);
    else if (index < total) props.onOpenChar(characters[index - scenes.length].charName);
    else return;
    onClose();
  };
  const onKeyDown = (e: React.KeyboardEvent) => {
    if (e.key === "ArrowDown") setSelected((s) => Math.min(s + 1, Math.max(0, total - 1)));
    else if (e.key === "ArrowUp") setSelected((s) => Math.max(0, s - 1));
    else if (e.key === "Enter") openResult(selected);
    else return;
    e.preventDefault();
    e.stopPropagation();
  };
  const manyBoards = allPlanners.length > 1;

  return createPortal(
    <DialogFrame
      onCancel={onClose}
      label="Probe"
      backdropClassName="fixed inset-0 z-[1000] bg-black/50"
      className="mx-auto flex flex-col overflow-hidden rounded-xl bg-white text-slate-800 shadow-2xl"
      style={{ width: "min(620px, 92%)", maxHeight: "70%", marginTop: "10vh" }}
      backdropProps={{ "data-probe": true }}
      dialogProps={{ onKeyDown }}
    >
      <div className="flex items-center gap-2 border-b border-slate-200 px-4 py-3">
        <span aria-hidden className="text-slate-400">⌕</span>
        <input
          ref={input}
          aria-label="Probe search"
          className="min-w-0 flex-1 bg-transparent text-base outline-none"
          value={query}
          onChange={(e) => setQuery(e.target.value)}
        />
        {query && (
          <button type="button" aria-label="Clear" className="text-slate-400" onClick={() => setQuery("")}>
            ✕
          </button>
        )}
        <span className="rounded border border-slate-200 px-1 text-xs text-slate-600">Esc</span>
      </div>
      <div ref={list} className="min-h-0 flex-1 overflow-y-auto py-1">
        {!query.trim() ? (
          <div className="px-4 py-6 text-center text-sm text-slate-500">
            <p>Type to search across all your scenes</p>
            <p className="mt-1 text-xs">Searches title, characters, location, notes, motivations, facts, backstory, and more</p>
          </div>
        ) : total === 0 ? (
          <p className="px-4 py-6 text-center text-sm text-slate-500">No results for {`"${query}"`}</p>
        ) : (
          <>
            {scenes.length > 0 && characters.length > 0 && <Heading text="Scenes" />}
            {scenes.map((r, i) => (
              <SceneRow key={`${r.plannerId}:${r.slotIndex}`} result={r} index={i} selected={i === selected} manyBoards={manyBoards} onHover={setSelected} onOpen={openResult} />
            ))}
            {characters.length > 0 && <Heading text="Characters" />}
            {characters.map((r, k) => {
              const i = scenes.length + k;
              return <CharacterRow key={`${r.charName}:${r.dataType}:${k}`} result={r} index={i} selected={i === selected} onHover={setSelected} onOpen={openResult} />;
            })}
          </>
        )}
      </div>
      {total > 0 && (
        <div className="flex justify-between border-t border-slate-200 px-4 py-2 text-xs text-slate-500">
          <span>
            {counted(scenes.length, "scene", "scenes")} · {counted(characters.length, "character entry", "character entries")}
          </span>
          <span>↑↓ navigate · Enter to open</span>
        </div>
      )}
    </DialogFrame>,
    document.body,
  );
}

const Heading = ({ text }: { text: string }) => <div className="px-4 pb-1 pt-2 text-xs font-semibold uppercase text-slate-400">{text}</div>;

interface RowProps<R> {
  result: R;
  index: number;
  selected: boolean;
  onHover(index: number): void;
  onOpen(index: number): void;
}

const Tag = ({ label, color }: { label: string; color: string }) => (
  <span className="rounded px-1.5 text-[10px] font-semibold" style={{ color, background: `${color}22` }}>
    {label}
  </span>
);

function rowProps(index: number, selected: boolean, onHover: (i: number) => void, onOpen: (i: number) => void) {
  return {
    "data-probe-index": index,
    "aria-selected": selected,
    role: "option",
    className: `flex cursor-pointer items-start gap-3 px-4 py-2 ${selected ? "bg-indigo-50" : ""}`,
    onMouseEnter: () => onHover(index),
    onMouseDown: (e: React.MouseEvent) => {
      e.preventDefault();
      onOpen(index);
    },
  };
}

function SceneRow({ result, index, selected, manyBoards, onHover, onOpen }: RowProps<SceneResult> & { manyBoards: boolean }) {
  return (
    <div data-probe-scene={`${result.plannerId}:${result.slotIndex}`} {...rowProps(index, selected, onHover, onOpen)}>
      <span className="rounded bg-slate-100 px-1.5 font-mono text-xs text-slate-600">{result.sceneLabel}</span>
      <div className="min-w-0 flex-1">
        <div className="flex flex-wrap items-baseline gap-x-2 text-sm">
          <span className="font-medium">{result.title}</span>
          {manyBoards && <span data-probe-board className="text-xs text-slate-500">{result.plannerName}</span>}
          {result.trackTitle && <span className="text-xs text-slate-400">— {result.trackTitle}</span>}
        </div>
        {result.matchedFields[0] !== "title" && <div data-probe-snippet className="truncate text-xs text-slate-500">{result.snippet}</div>}
      </div>
      <div className="flex shrink-0 gap-1">
        {result.matchedFields.slice(0, 3).map((f) => (
          <Tag key={f} {...probeFieldTags[f]} />
        ))}
      </div>
    </div>
  );
}

function CharacterRow({ result, index, selected, onHover, onOpen }: RowProps<CharacterResult>) {
  return (
    <div data-probe-char={result.charName} {...rowProps(index, selected, onHover, onOpen)}>
      <span className="flex h-6 w-6 items-center justify-center rounded-full bg-slate-200 text-[10px] font-semibold">
        {result.charName.slice(0, 2).toUpperCase()}
      </span>
      <div className="min-w-0 flex-1">
        <div className="text-sm font-medium">{result.charName}</div>
        <div className="text-xs text-slate-500">{result.snippet}</div>
      </div>
      <Tag {...dataTypeTags[result.dataType]} />
    </div>
  );
}
