// The editor's story-tag menu: "Remove tag" over a tag, else the records a
// selection can be tied to, with forms for a new question or plant and for
// saving the passage as a fact, backstory entry or piece of knowledge.

import { useEffect, useRef, useState, type ReactNode } from "react";
import { knowledgeItemTypes, plantPayoffTypes, storyQuestionTypes, type ArcType } from "../../records/arcRecords";
import { backstoryCategories, characterFactCategories, type EntryCategory } from "../../records/characterTables";
import { motivationTypes } from "../../records/motivationTypes";
import type { MarkerItem } from "./markerItems";

export type TagGroup = "sq" | "plant" | "motivation";
export type SaveKind = "fact" | "backstory" | "knowledge";

export interface StoryTagMenuProps {
  mode: "tag" | "untag";
  x: number;
  y: number;
  /** The selected passage, for the save forms. */
  selectedText: string;
  markerSqs: readonly MarkerItem[];
  markerPlants: readonly MarkerItem[];
  motivations: readonly MarkerItem[];
  allChars: readonly string[];
  canCreateSq: boolean;
  canCreatePlant: boolean;
  canSaveKnowledge: boolean;
  dark?: boolean;
  onRemoveTag: () => void;
  onChoose: (group: TagGroup, item: MarkerItem, motivationType: string) => void;
  onCreate: (group: "sq" | "plant", text: string, type: string) => void;
  onSave: (kind: SaveKind, fields: { type: string; character: string | null; category: string }) => void;
  onClose: () => void;
}

const menuWidth = 272;

/** Where the menu opens: at the pointer, kept clear of the window's right and bottom edges. */
function storyTagMenuPlace(x: number, y: number, width: number, height: number): { left: number; top: number } {
  return { left: Math.max(0, Math.min(x, width - 290)), top: Math.max(0, Math.min(y, height - 500)) };
}

const groupTitles: Record<TagGroup, string> = { sq: "Story Question", plant: "Plant", motivation: "Character Motivation" };
const saveTitles: Record<SaveKind, string> = { fact: "Fact", backstory: "Backstory", knowledge: "Story Knowledge" };
const typeTables: Record<"sq" | "plant", readonly ArcType[]> = { sq: storyQuestionTypes, plant: plantPayoffTypes };
const categoryTables: Record<"fact" | "backstory", readonly EntryCategory[]> = { fact: characterFactCategories, backstory: backstoryCategories };

type Form = { kind: "new"; group: "sq" | "plant" } | { kind: "save"; save: SaveKind };

export function StoryTagMenu(props: StoryTagMenuProps) {
  const { onClose } = props;
  const menu = useRef<HTMLDivElement>(null);
  const [group, setGroup] = useState<TagGroup | null>(null);
  const [filter, setFilter] = useState<string | null>(null);
  const [motivationType, setMotivationType] = useState(motivationTypes[0].type);
  const [form, setForm] = useState<Form | null>(null);
  const [text, setText] = useState("");
  const [type, setType] = useState("");
  const [character, setCharacter] = useState<string | null>(null);
  const [category, setCategory] = useState("");

  useEffect(() => {
    const onPress = (event: PointerEvent) => {
      if (!menu.current?.contains(event.target as Node)) onClose();
    };
    // Escape closes the menu only, before the writer's own Escape handling sees it.
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      event.stopPropagation();
      onClose();
    };
    document.addEventListener("pointerdown", onPress, true);
    window.addEventListener("keydown", onKey, true);
    return () => {
      document.removeEventListener("pointerdown", onPress, true);
      window.removeEventListener("keydown", onKey, true);
    };
  }, [onClose]);

  const place = storyTagMenuPlace(props.x, props.y, window.innerWidth, window.innerHeight);
  const surface = props.dark ? "bg-slate-800 text-slate-100 border-slate-600" : "bg-white text-slate-900 border-slate-200";
  const row = "flex w-full items-center gap-2 rounded px-2 py-1 text-left text-sm hover:bg-black/10";
  const heading = "px-2 pt-2 pb-1 text-[10px] font-semibold uppercase tracking-wide opacity-60";
  const chip = (on: boolean) => `rounded-full border px-2 py-0.5 text-[11px] ${on ? "font-semibold" : "opacity-70"}`;

  const openNew = (g: "sq" | "plant") => {
    setForm({ kind: "new", group: g });
    setText("");
    setType(g === "sq" ? "central" : "object");
  };
  const openSave = (save: SaveKind) => {
    setForm({ kind: "save", save });
    setType(knowledgeItemTypes[0].type);
    setCharacter(props.allChars[0] ?? null);
    setCategory(save === "knowledge" ? "" : categoryTables[save][0].type);
  };

  const back = (
    <button type="button" className="rounded px-1 hover:bg-black/10" aria-label="Back" onClick={() => (form ? setForm(null) : setGroup(null))}>
      ‹
    </button>
  );

  let body: ReactNode;
  if (props.mode === "untag") {
    body = (
      <>
        <div className={heading}>Marked text</div>
        <button type="button" className={row} onClick={props.onRemoveTag}>
          Remove tag
        </button>
      </>
    );
  } else if (form?.kind === "new") {
    const table = typeTables[form.group];
    body = (
      <div className="flex flex-col gap-2 p-2">
        <div className="flex items-center gap-1 text-sm font-semibold">
          {back}
          {form.group === "sq" ? "New Story Question" : "New Plant"}
        </div>
        <input
          autoFocus
          className="rounded border border-black/20 bg-transparent px-2 py-1 text-sm"
          placeholder={form.group === "sq" ? "Story question text…" : "Plant name…"}
          value={text}
          onChange={(event) => setText(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Enter") event.preventDefault();
          }}
        />
        <div className="text-[10px] uppercase opacity-60">Type</div>
        <div className="flex flex-wrap gap-1">
          {table.map((t) => (
            <button key={t.type} type="button" className={chip(type === t.type)} style={{ borderColor: t.color, color: t.color }} onClick={() => setType(t.type)}>
              {t.label}
            </button>
          ))}
        </div>
        <div className="flex justify-end gap-2">
          <button type="button" className="rounded px-2 py-1 text-xs hover:bg-black/10" onClick={() => setForm(null)}>
            Cancel
          </button>
          <button type="button" className="rounded bg-amber-500 px-2 py-1 text-xs font-semibold text-white" onClick={() => props.onCreate(form.group, text, type)}>
            Create &amp; Tag
          </button>
        </div>
      </div>
    );
  } else if (form?.kind === "save") {
    const save = form.save;
    const saveColor = save === "fact" ? "#f59e0b" : save === "backstory" ? "#8b5cf6" : (knowledgeItemTypes.find((t) => t.type === type)?.color ?? "#3b82f6");
    body = (
      <div className="flex flex-col gap-2 p-2">
        <div className="flex items-center gap-1 text-sm font-semibold">
          {back}
          Save as {saveTitles[save]}
        </div>
        <div className="text-xs italic opacity-80">“{Array.from(props.selectedText).slice(0, 120).join("")}”</div>
        {save === "knowledge" ? (
          <>
            <div className="text-[10px] uppercase opacity-60">Type</div>
            <div className="flex flex-wrap gap-1">
              {knowledgeItemTypes.map((t) => (
                <button key={t.type} type="button" className={chip(type === t.type)} style={{ borderColor: t.color, color: t.color }} onClick={() => setType(t.type)}>
                  {t.label}
                </button>
              ))}
            </div>
          </>
        ) : (
          <>
            <div className="text-[10px] uppercase opacity-60">Character</div>
            <div className="flex flex-wrap gap-1">
              {props.allChars.map((name) => (
                <button key={name} type="button" className={chip(character === name)} onClick={() => setCharacter(name)}>
                  {name}
                </button>
              ))}
            </div>
            <div className="text-[10px] uppercase opacity-60">Category</div>
            <div className="flex max-h-32 flex-wrap gap-1 overflow-auto">
              {categoryTables[save].map((c) => (
                <button key={c.type} type="button" className={chip(category === c.type)} style={{ borderColor: c.color, color: c.color }} onClick={() => setCategory(c.type)}>
                  {c.label}
                </button>
              ))}
            </div>
          </>
        )}
        <div className="flex justify-end gap-2">
          <button type="button" className="rounded px-2 py-1 text-xs hover:bg-black/10" onClick={() => setForm(null)}>
            Cancel
          </button>
          <button type="button" className="rounded px-2 py-1 text-xs font-semibold text-white" style={{ background: saveColor }} onClick={() => props.onSave(save, { type, character, category })}>
            Save
          </button>
        </div>
      </div>
    );
  } else if (group) {
    const items = group === "sq" ? props.markerSqs : group === "plant" ? props.markerPlants : props.motivations;
    const table = group === "motivation" ? null : typeTables[group];
    const shown = filter ? items.filter((item) => item.subtype === filter) : items;
    const canCreate = group === "sq" ? props.canCreateSq : group === "plant" ? props.canCreatePlant : false;
    const empty = group === "motivation" ? "No characters in this beat" : filter ? `No ${filter} items` : "None defined yet";
    body = (
      <div className="flex flex-col">
        <div className="flex items-center gap-1 px-2 pt-2 text-sm font-semibold">
          {back}
          {groupTitles[group]}
        </div>
        <div className="flex flex-wrap gap-1 px-2 py-1">
          {table ? (
            <>
              <button type="button" className={chip(filter === null)} onClick={() => setFilter(null)}>
                All
              </button>
              {table.map((t) => (
                <button key={t.type} type="button" className={chip(filter === t.type)} style={{ borderColor: t.color, color: t.color }} onClick={() => setFilter(filter === t.type ? null : t.type)}>
                  {t.label}
                </button>
              ))}
            </>
          ) : (
            <>
              <div className="w-full text-[10px] uppercase opacity-60">Motivation type</div>
              {motivationTypes.map((t) => (
                <button key={t.type} type="button" className={chip(motivationType === t.type)} style={{ borderColor: t.color, color: t.color }} onClick={() => setMotivationType(t.type)}>
                  {t.label}
                </button>
              ))}
            </>
          )}
        </div>
        <div className="max-h-56 overflow-auto px-1">
          {shown.length === 0 && <div className="px-2 py-1 text-xs opacity-60">{empty}</div>}
          {shown.map((item) => {
            const typeRow = table?.find((t) => t.type === item.subtype);
            return (
              <button key={item.id} type="button" className={row} onClick={() => props.onChoose(group, item, motivationType)}>
                <span className="h-2.5 w-2.5 shrink-0 rounded-sm" style={{ background: item.color }} />
                {typeRow && (
                  <span className="rounded px-1 text-[9px] font-bold" style={{ background: `${typeRow.color}22`, color: typeRow.color }}>
                    {typeRow.label.slice(0, 2).toUpperCase()}
                  </span>
                )}
                <span className="truncate">{item.label}</span>
              </button>
            );
          })}
        </div>
        {canCreate && (
          <button type="button" className={`${row} border-t border-black/10`} onClick={() => openNew(group as "sq" | "plant")}>
            + New {groupTitles[group]}…
          </button>
        )}
      </div>
    );
  } else {
    const count = (n: number) => (n > 0 ? <span className="ml-auto text-xs opacity-60">{n}</span> : null);
    body = (
      <>
        <div className="px-2 pt-2 text-sm font-semibold">Tag selected text as…</div>
        <div className={heading}>Plot and Structure</div>
        <button type="button" className={row} onClick={() => setGroup("sq")}>
          Story Questions{count(props.markerSqs.length)}
        </button>
        <button type="button" className={row} onClick={() => setGroup("plant")}>
          Plants &amp; Pay-offs{count(props.markerPlants.length)}
        </button>
        <div className={heading}>Character Development</div>
        <button type="button" className={row} onClick={() => setGroup("motivation")}>
          Motivations{count(props.motivations.length)}
        </button>
        <button type="button" className={row} onClick={() => openSave("fact")}>
          Facts
        </button>
        <button type="button" className={row} onClick={() => openSave("backstory")}>
          Backstory
        </button>
        <div className={heading}>Story Knowledge</div>
        <button type="button" className={row} disabled={!props.canSaveKnowledge} onClick={() => openSave("knowledge")}>
          Story Knowledge
        </button>
      </>
    );
  }

  return (
    <div
      ref={menu}
      role="menu"
      data-story-tag-menu
      className={`fixed z-[70] rounded-lg border pb-1 shadow-xl ${surface}`}
      style={{ left: place.left, top: place.top, width: menuWidth }}
    >
      {body}
    </div>
  );
}
