// The scene's purpose and its characters' motivations, as a modal over the
// page. Every change leaves with the whole value: the purpose, or the slot's
// whole record of characters to entries.

import { useState } from "react";
import { createPortal } from "react-dom";
import { EntryBar } from "./EntryBar";
import { allMotivationTypes, motivationTypeInfo, newMotivationEntry } from "../../records/motivationTypes";
import { editScenePurpose, readScenePurpose, scenePurposeFields, type ScenePurpose } from "../../records/codecs/scenePurpose";
import type { MotivationsByCharacter } from "../scene/sceneCardProps";
import { DialogFrame } from "../../../platform/DialogFrame";

export interface MotivationsEditorProps {
  heading: string;
  purpose: ScenePurpose | null | undefined;
  chars: readonly string[];
  allChars: readonly string[];
  motivations: MotivationsByCharacter | null | undefined;
  onPurposeChange: (purpose: ScenePurpose) => void;
  onCharsChange?: (chars: string[]) => void;
  onCharMotivationsChange?: (motivations: MotivationsByCharacter) => void;
  onClose: () => void;
}

const purposeTexts = {
  goal: ["Scene Goal", "What does the protagonist want in this scene?"],
  conflict: ["Scene Conflict", "What stands in the way?"],
  outcome: ["Scene Outcome", "What changes by the end of this scene?"],
} as const;

/** The chips: the scene's characters, then those with entries in this slot. */
function motivationCharacters(chars: readonly string[], motivations: MotivationsByCharacter | null | undefined): string[] {
  const names = [...chars];
  for (const [name, entries] of Object.entries(motivations ?? {})) if (entries.length > 0 && !names.includes(name)) names.push(name);
  return names;
}

function Step({ n, done, title }: { n: number; done: boolean; title: string }) {
  return (
    <h4 className="mt-3 flex items-center gap-2 text-xs font-semibold">
      <span className="flex h-5 w-5 items-center justify-center rounded-full border border-card-border text-[10px]" data-step-mark={n}>
        {done ? "✓" : n}
      </span>
      {title}
    </h4>
  );
}

/** Mounted while open: closing unmounts it, so the selection and the fields start afresh each time. */
export function MotivationsEditor(props: MotivationsEditorProps) {
  const record = props.motivations ?? {};
  const names = motivationCharacters(props.chars, record);
  const [selected, setSelected] = useState<string | null>(props.chars[0] ?? null);
  const [type, setType] = useState("what");
  const [search, setSearch] = useState("");
  const [draft, setDraft] = useState("");
  const purpose = readScenePurpose(props.purpose);
  const info = motivationTypeInfo(type);
  const entries = selected ? (record[selected] ?? []).filter((entry) => entry.type === type) : [];

  const setEntries = (name: string, list: MotivationsByCharacter[string]) =>
    props.onCharMotivationsChange?.({ ...record, [name]: list });
  const choose = (raw: string) => {
    const name = raw.trim();
    if (!name) return;
    if (!props.chars.includes(name)) props.onCharsChange?.([...props.chars, name]);
    setSelected(name);
    setSearch("");
  };
  const add = () => {
    if (!selected) return;
    const entry = newMotivationEntry(type, draft);
    if (!entry) return;
    setEntries(selected, [...(record[selected] ?? []), entry]);
    setDraft("");
  };
  const query = search.trim().toLowerCase();
  const offered = query ? props.allChars.filter((name) => name.toLowerCase().includes(query) && !names.includes(name)) : [];
  const known = props.allChars.some((name) => name.toLowerCase() === query) || names.some((name) => name.toLowerCase() === query);

  return createPortal(
    <DialogFrame
      onCancel={props.onClose}
      label="Motivations"
      backdropClassName="fixed inset-0 z-[1000] flex items-center justify-center bg-black/40"
      className="flex max-h-[90vh] w-[760px] max-w-[96vw] gap-4 overflow-y-auto rounded-lg bg-popup p-4 text-foreground shadow-2xl"
      backdropProps={{ "data-motivations-backdrop": true }}
      dialogProps={{ onMouseDown: (event) => event.stopPropagation(), onClick: (event) => event.stopPropagation() }}
    >
      <div className="flex w-1/3 flex-col gap-2">
        <div className="flex items-center justify-between">
          <h3 className="text-sm font-semibold">{props.heading}</h3>
          <button type="button" aria-label="Close" onClick={props.onClose}>
            ✕
          </button>
        </div>
        <div className="text-[10px] uppercase tracking-wide opacity-60">Stack Goals</div>
        {scenePurposeFields.map((field) => (
          <label key={field} className="flex flex-col gap-1 text-xs">
            {purposeTexts[field][0]}
            <textarea
              className="rounded border border-card-border bg-transparent p-1"
              rows={2}
              placeholder={purposeTexts[field][1]}
              value={purpose[field] ?? ""}
              onChange={(event) => props.onPurposeChange(editScenePurpose(purpose, field, event.target.value))}
            />
          </label>
        ))}
        <button type="button" className="self-start rounded bg-accent-blue px-3 py-1 text-xs text-white" onClick={props.onClose}>
          Done
        </button>
      </div>
      <div className="flex flex-1 flex-col">
        <h3 className="text-sm font-semibold">Character Motivations</h3>
        <Step n={1} done={selected !== null} title="Character" />
        {names.length === 0 && <p className="text-xs opacity-60">Add characters to this scene to track motivations.</p>}
        <div className="flex flex-wrap gap-1">
          {names.map((name) => (
            <button key={name} type="button" aria-pressed={name === selected} className="rounded-full border border-card-border px-2 py-0.5 text-xs aria-pressed:bg-accent-blue aria-pressed:text-white" onClick={() => setSelected(name)}>
              {name} <span className="opacity-60">{record[name]?.length ?? 0}</span>
            </button>
          ))}
        </div>
        <div className="mt-1 flex gap-1">
          <input
            className="min-w-0 flex-1 rounded border border-card-border bg-transparent px-2 py-1 text-xs"
            placeholder="+ character"
            value={search}
            onChange={(event) => setSearch(event.target.value)}
            onKeyDown={(event) => event.key === "Enter" && choose(offered[0] ?? search)}
          />
          {query && !known && (
            <button type="button" className="text-xs" onClick={() => choose(search)}>
              Create
            </button>
          )}
        </div>
        {offered.map((name) => (
          <button key={name} type="button" className="self-start text-xs underline" onClick={() => choose(name)}>
            {name}
          </button>
        ))}
        <Step n={2} done={selected !== null} title="Motivation Type" />
        <div className="flex flex-wrap gap-1">
          {allMotivationTypes.map((row) => (
            <button
              key={row.type}
              type="button"
              disabled={!selected}
              aria-pressed={row.type === type}
              className="rounded-full px-2 py-0.5 text-[10px] disabled:opacity-40"
              style={{ border: `1px solid ${row.color}`, background: row.type === type ? row.color : "transparent", color: row.type === type ? "#fff" : row.color }}
              onClick={() => setType(row.type)}
            >
              {row.label}
            </button>
          ))}
        </div>
        <p className="text-[10px] opacity-60">{info.desc}</p>
        <Step n={3} done={entries.length > 0} title="Entries" />
        {!selected ? (
          <p className="text-xs opacity-60">Select a character above to continue.</p>
        ) : (
          <>
            <div className="text-xs font-semibold">{`${info.label} — ${selected}`}</div>
            {entries.length === 0 ? (
              <p className="text-xs opacity-60">{`${selected} has no ${info.label.toLowerCase()} entries yet — add them below.`}</p>
            ) : (
              <div className="flex flex-col gap-1">
                {entries.map((entry) => (
                  <EntryBar
                    key={entry.id}
                    entry={entry}
                    onEdit={(text) => setEntries(selected, (record[selected] ?? []).map((e) => (e.id === entry.id ? { ...e, text } : e)))}
                    onRemove={() => setEntries(selected, (record[selected] ?? []).filter((e) => e.id !== entry.id))}
                  />
                ))}
              </div>
            )}
          </>
        )}
        <div className="mt-2 flex gap-1">
          <input
            className="min-w-0 flex-1 rounded border border-card-border bg-transparent px-2 py-1 text-xs"
            placeholder={selected ? `${info.label} for ${selected}…` : "Select a character first…"}
            disabled={!selected}
            value={draft}
            onChange={(event) => setDraft(event.target.value)}
            onKeyDown={(event) => event.key === "Enter" && add()}
          />
          <button type="button" disabled={!selected} className="text-xs" onClick={add}>
            Add
          </button>
        </div>
      </div>
    </DialogFrame>,
    document.body,
  );
}
