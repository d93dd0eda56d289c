// What a scene is for, beside its prose: the goal, conflict and outcome, the
// story questions and plants anchored there, and the characters' motivations,
// facts and backstory tied to the scene.

import { useRef, useState, type ReactNode } from "react";
import { plantPayoffTypes, storyQuestionTypes, type ArcType } from "../../records/arcRecords";
import { inkOf } from "../../records/colors";
import type { ScenePurpose, ScenePurposeField } from "../../records/codecs/scenePurpose";
import { backstoryCategories, characterFactCategories, type EntryCategory } from "../../records/characterTables";
import type { CharacterFact } from "../../records/characterRecords";
import { entryId } from "../../records/entryIds";
import type { MotivationEntry, MotivationType } from "../../records/motivationTypes";
import { characterColor } from "../../records/colors";
import type { MarkerItem } from "../storyTags/markerItems";
import { entriesOf, sceneEntryRows, withoutScene } from "./sceneEntries";

type ByName<T> = Readonly<Record<string, readonly T[]>>;

export interface SceneContextPanelProps {
  localPurpose: ScenePurpose;
  updatePurpose: (field: ScenePurposeField, text: string | null) => void;
  /** The beat keeps no purpose of its own (a stacked card): the goals are shown, not edited. */
  purposeReadOnly?: boolean;
  chars: readonly string[];
  activeChar: string | null;
  onSetChar: (name: string | null) => void;
  localMotivations: ByName<MotivationEntry>;
  motivCats: readonly MotivationType[];
  purposeGoalColor: string;
  purposeConflictColor: string;
  purposeOutcomeColor: string;
  onAddEntry: (character: string, type: string, text: string) => void;
  onRemoveEntry: (character: string, id: string) => void;
  charColors?: Readonly<Record<string, string>>;
  onClose: () => void;
  slotIdx: number | null;
  charFacts?: ByName<CharacterFact>;
  charBackstory?: ByName<CharacterFact>;
  onCharFactsChange?: (character: string, entries: CharacterFact[]) => void;
  onCharBackstoryChange?: (character: string, entries: CharacterFact[]) => void;
  markerSqs: readonly MarkerItem[];
  markerPlants: readonly MarkerItem[];
  onOpenSqPopup?: (id: string) => void;
  onOpenPpPopup?: (id: string) => void;
  onCreateSq?: (text: string, type: string) => unknown;
  onCreatePlant?: (name: string, type: string) => unknown;
}

type EntryMode = "motivation" | "facts" | "backstory";

function Section({ title, count, children }: { title: string; count?: number; children: ReactNode }) {
  const [open, setOpen] = useState(true);
  return (
    <section className="border-b border-white/10 py-2">
      <button type="button" className="flex w-full items-center gap-2 text-left text-xs font-semibold uppercase tracking-wide text-slate-300" aria-expanded={open} onClick={() => setOpen(!open)}>
        <span>{open ? "▾" : "▸"}</span>
        {title}
        {count !== undefined && <span className="rounded bg-white/10 px-1.5 text-[10px]">{count}</span>}
      </button>
      {open && <div className="mt-2 flex flex-col gap-2">{children}</div>}
    </section>
  );
}

const field = "w-full resize-none rounded border border-white/10 bg-white/5 p-2 text-sm text-slate-100 placeholder:text-slate-500";

/** A type select, "+ Add" and a growing text area that adds on Enter without Shift. */
function ArcAdder(props: { types: readonly ArcType[]; initial: string; suffix: string; onAdd?: (text: string, type: string) => unknown }) {
  const [type, setType] = useState(props.initial);
  const [text, setText] = useState("");
  const label = props.types.find((t) => t.type === type)?.label ?? "";
  const add = () => {
    if (!text.trim() || !props.onAdd) return;
    props.onAdd(text.trim(), type);
    setText("");
  };
  return (
    <div className="flex flex-col gap-1">
      <div className="flex gap-1">
        <select className="flex-1 rounded border border-white/10 bg-slate-800 px-1 text-xs" value={type} onChange={(event) => setType(event.target.value)}>
          {props.types.map((t) => (
            <option key={t.type} value={t.type}>
              {t.label}
            </option>
          ))}
        </select>
        <button type="button" className="rounded bg-white/10 px-2 text-xs hover:bg-white/20" onClick={add}>
          + Add
        </button>
      </div>
      <textarea
        rows={1}
        className={field}
        placeholder={`${label} ${props.suffix}`}
        value={text}
        onChange={(event) => {
          setText(event.target.value);
          event.target.style.height = "auto";
          event.target.style.height = `${event.target.scrollHeight}px`;
        }}
        onKeyDown={(event) => {
          if (event.key === "Enter" && !event.shiftKey) {
            event.preventDefault();
            add();
          }
        }}
      />
    </div>
  );
}

/** Marks each "↗" with its list and item ("sq:<id>", "pp:<id>"), so the popup it opens can sit beside it. */
export const markerOpenAttribute = "data-marker-open";

function MarkerList(props: { kind: "sq" | "pp"; items: readonly MarkerItem[]; types: readonly ArcType[]; title: string; empty: string; onOpen?: (id: string) => void }) {
  if (props.items.length === 0) return <div className="text-xs text-slate-400">{props.empty}</div>;
  return (
    <ul className="flex flex-col gap-1">
      {props.items.map((item) => (
        <li key={item.id} className="flex items-center gap-2 text-xs">
          <span className="rounded px-1 text-[10px] font-semibold" style={{ background: `${item.color}33`, color: inkOf(item.color, "#f1f5f9") }}>
            {props.types.find((t) => t.type === item.subtype)?.label ?? item.subtype}
          </span>
          <span className="min-w-0 flex-1 truncate">{item.label}</span>
          {props.onOpen && (
            <button
              type="button"
              className="rounded px-1 hover:bg-white/10"
              title={props.title}
              data-marker-open={`${props.kind}:${item.id}`}
              onClick={() => props.onOpen?.(item.id)}
            >
              ↗
            </button>
          )}
        </li>
      ))}
    </ul>
  );
}

export function SceneContextPanel(props: SceneContextPanelProps) {
  const { localPurpose, chars, activeChar, slotIdx } = props;
  const [mode, setMode] = useState<EntryMode>("motivation");
  const [category, setCategory] = useState(props.motivCats[0]?.type ?? "");
  const [text, setText] = useState("");
  const entryArea = useRef<HTMLTextAreaElement>(null);

  const categories: readonly (EntryCategory | MotivationType)[] =
    mode === "motivation" ? props.motivCats : mode === "facts" ? characterFactCategories : backstoryCategories;
  const chosen = categories.find((c) => c.type === category) ?? categories[0];

  const switchMode = (next: EntryMode) => {
    setMode(next);
    setText("");
    const table = next === "motivation" ? props.motivCats : next === "facts" ? characterFactCategories : backstoryCategories;
    setCategory(table[0]?.type ?? "");
  };

  const addEntry = () => {
    const trimmed = text.trim();
    if (!trimmed || !activeChar || !chosen) return;
    if (mode === "motivation") props.onAddEntry(activeChar, chosen.type, trimmed);
    else {
      if (slotIdx === null) return;
      const lists = mode === "facts" ? props.charFacts : props.charBackstory;
      const change = mode === "facts" ? props.onCharFactsChange : props.onCharBackstoryChange;
      const entry: CharacterFact = { id: entryId(), category: chosen.type, text: trimmed, sceneRefs: [slotIdx] };
      change?.(activeChar, [...entriesOf(lists, activeChar), entry]);
    }
    setText("");
    entryArea.current?.focus();
  };

  const removeRow = (character: string, kind: EntryMode, id: string) => {
    if (kind === "motivation") return props.onRemoveEntry(character, id);
    if (slotIdx === null) return;
    const lists = kind === "facts" ? props.charFacts : props.charBackstory;
    const change = kind === "facts" ? props.onCharFactsChange : props.onCharBackstoryChange;
    change?.(character, entriesOf(lists, character).map((entry) => (entry.id === id ? withoutScene(entry, slotIdx) : entry)));
  };

  const rows = sceneEntryRows(chars, props.localMotivations, props.charFacts, props.charBackstory, slotIdx);
  const goals: [ScenePurposeField, string, string, string][] = [
    ["goal", "Scene Goal", "What does the protagonist want in this scene?", props.purposeGoalColor],
    ["conflict", "Scene Conflict", "What stands in the way?", props.purposeConflictColor],
    ["outcome", "Scene Outcome", "What changes by the end of this scene?", props.purposeOutcomeColor],
  ];

  return (
    <aside data-scene-context className="flex h-full w-[380px] shrink-0 flex-col overflow-hidden text-slate-100" style={{ background: "rgb(19, 19, 26)" }}>
      <header className="flex items-center justify-between border-b border-white/10 px-3 py-2">
        <h3 className="text-sm font-semibold">Scene Context</h3>
        <button type="button" className="rounded px-1 hover:bg-white/10" title="Close (Esc)" onClick={props.onClose}>
          ✕
        </button>
      </header>
      <div className="min-h-0 flex-1 overflow-auto px-3">
        <Section title="Scene Goals">
          {goals.map(([key, label, placeholder, color]) => (
            <label key={key} className="flex flex-col gap-1 text-xs font-semibold" style={{ color: inkOf(color, "#f1f5f9") }}>
              {label}
              <textarea
                rows={3}
                className={field}
                style={{ borderColor: `${color}55` }}
                placeholder={placeholder}
                readOnly={props.purposeReadOnly}
                value={localPurpose[key] ?? ""}
                onChange={(event) => props.updatePurpose(key, event.target.value === "" ? null : event.target.value)}
              />
            </label>
          ))}
        </Section>
        <Section title="Story Questions" count={props.markerSqs.length}>
          <ArcAdder types={storyQuestionTypes} initial="central" suffix="question…" onAdd={props.onCreateSq} />
          <MarkerList kind="sq" items={props.markerSqs} types={storyQuestionTypes} title="View Story Question" empty="No story questions yet. Add one above." onOpen={props.onOpenSqPopup} />
        </Section>
        <Section title="Plants & Pay-offs" count={props.markerPlants.length}>
          <ArcAdder types={plantPayoffTypes} initial="object" suffix="name…" onAdd={props.onCreatePlant} />
          <MarkerList kind="pp" items={props.markerPlants} types={plantPayoffTypes} title="View Plant" empty="No plants yet. Add one above." onOpen={props.onOpenPpPopup} />
        </Section>
        <Section title="Motivations, Facts & Backstory">
          {chars.length === 0 ? (
            <div className="text-xs text-slate-500">Add characters to this scene to get started.</div>
          ) : (
            <>
              <select aria-label="Character" className="rounded border border-white/10 bg-slate-800 px-1 py-1 text-xs" value={activeChar ?? ""} onChange={(event) => props.onSetChar(event.target.value || null)}>
                <option value="">Character...</option>
                {chars.map((name) => (
                  <option key={name} value={name}>
                    {name}
                  </option>
                ))}
              </select>
              <div className="flex rounded border border-white/10 text-xs" role="group">
                {(
                  [
                    ["motivation", "Motivations"],
                    ["facts", "Facts"],
                    ["backstory", "Backstory"],
                  ] as const
                ).map(([key, label]) => (
                  <button key={key} type="button" className={`flex-1 px-2 py-1 ${mode === key ? "bg-white/15 font-semibold" : "opacity-70"}`} aria-pressed={mode === key} onClick={() => switchMode(key)}>
                    {label}
                  </button>
                ))}
              </div>
              <div className="flex gap-1">
                <select aria-label="Category" className="flex-1 rounded border border-white/10 bg-slate-800 px-1 text-xs" value={chosen?.type ?? ""} onChange={(event) => setCategory(event.target.value)}>
                  {categories.map((c) => (
                    <option key={c.type} value={c.type}>
                      {c.label}
                    </option>
                  ))}
                </select>
                <button type="button" className="rounded px-2 text-xs font-semibold text-white" style={{ background: chosen?.color }} onClick={addEntry}>
                  + Add
                </button>
              </div>
              <textarea
                ref={entryArea}
                rows={2}
                className={field}
                disabled={!activeChar}
                placeholder={activeChar ? `${chosen?.label ?? ""} for ${activeChar}…` : "Select a character…"}
                value={text}
                onChange={(event) => setText(event.target.value)}
              />
              {rows.length === 0 ? (
                <div className="text-xs text-slate-500">No entries for this scene yet. Add one above.</div>
              ) : (
                <ul className="flex flex-col gap-1" data-scene-entries>
                  {rows.map(({ character, kind, entry }) => {
                    const table = kind === "motivation" ? props.motivCats : kind === "facts" ? characterFactCategories : backstoryCategories;
                    const key = kind === "motivation" ? (entry as MotivationEntry).type : (entry as CharacterFact).category;
                    const cat = table.find((c) => c.type === key);
                    const when = entry.ageAtEvent != null ? `Age ${entry.ageAtEvent}` : entry.date || null;
                    const color = characterColor(character, props.charColors);
                    return (
                      <li key={`${kind}-${character}-${entry.id}`} className="flex items-start gap-2 rounded bg-white/5 p-1.5 text-xs">
                        <span className="mt-1 h-2 w-2 shrink-0 rounded-full" style={{ background: color }} />
                        <div className="min-w-0 flex-1">
                          <div className="flex flex-wrap items-center gap-1">
                            <span className="font-semibold" style={{ color }}>
                              {character}
                            </span>
                            <span className="rounded px-1 text-[10px]" style={{ background: `${cat?.color ?? "#64748b"}33`, color: cat?.color }}>
                              {cat?.label ?? key}
                            </span>
                            {kind !== "motivation" && <span className="text-[10px] text-slate-400">{kind}</span>}
                            {when && <span className="text-[10px] text-slate-400">{when}</span>}
                          </div>
                          <div className="whitespace-pre-wrap">{entry.text}</div>
                        </div>
                        <button type="button" className="rounded px-1 hover:bg-white/10" title="Remove from scene" onClick={() => removeRow(character, kind, entry.id)}>
                          ✕
                        </button>
                      </li>
                    );
                  })}
                </ul>
              )}
            </>
          )}
        </Section>
      </div>
    </aside>
  );
}
