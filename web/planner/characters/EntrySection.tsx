// One profile list of a character (facts, backstory or motivations): the
// order buttons, the add form and the entries as rows.

import { useState, type ReactNode } from "react";
import { entryId } from "../records/entryIds";
import { entryKinds, entryTag, kindOf, type EntryKind, type ProfileEntry } from "./entryKinds";
import { entryOrders, orderEntries, type EntryOrder } from "./entryOrders";
import { EntryRows, type RowAges, type RowBoard } from "./EntryRows";
import { updateEntry } from "./profileEdits";
import { CategoryOptions } from "./ProfileEntryRow";

/** What every row of a character's lists needs besides its entry. */
export interface EntryContext extends RowBoard, RowAges {
  /** Creates a placeholder scene for the entry and links it; without it there is no orphan button. */
  addOrphanScene?: (entry: ProfileEntry) => void;
}

export interface EntrySectionProps {
  kind: EntryKind;
  entries: readonly ProfileEntry[];
  onChange(entries: ProfileEntry[]): void;
  onDeleteEntry(id: string): void;
  order: EntryOrder;
  onOrderChange(order: EntryOrder): void;
  context: EntryContext;
  /** Only entries that pass are shown (the expanded view's filters). */
  visible?: (entry: ProfileEntry) => boolean;
  /** The motivations' "In Scenes" part, drawn above the character's own entries. */
  inScenes?: ReactNode;
}

export function EntrySection({ kind, entries, onChange, onDeleteEntry, order, onOrderChange, context, visible, inScenes }: EntrySectionProps) {
  const rules = entryKinds[kind];
  const [form, setForm] = useState<{ kind: string; text: string } | null>(null);
  const patch = (id: string, change: Partial<ProfileEntry>) => onChange(updateEntry(entries, id, change));
  const add = () => {
    if (!form || !form.text.trim()) return;
    onChange([...entries, { id: entryId(), [rules.field]: form.kind, text: form.text.trim() }]);
    setForm(null);
  };
  const shown = orderEntries(visible ? entries.filter(visible) : entries, order, {
    kindOf: (e) => kindOf(rules, e),
    table: rules.table,
    groupTimeline: rules.groupTimeline,
  });

  return (
    <section data-entry-section={kind} className="flex flex-col gap-1">
      <div className="flex flex-wrap gap-1" role="group" aria-label="Order">
        {entryOrders.map((o) => (
          <button key={o.order} type="button" aria-pressed={order === o.order} className={`rounded px-2 py-0.5 text-xs ${order === o.order ? "bg-slate-700 text-white" : "bg-slate-200 text-slate-700"}`} onClick={() => onOrderChange(o.order)}>
            {o.label}
          </button>
        ))}
      </div>
      {form ? (
        <div data-add-form className="flex flex-col gap-1 rounded border border-slate-300 bg-white p-2 text-xs text-slate-800">
          <div className="flex items-center gap-1">
            <select aria-label={rules.field === "type" ? "Type" : "Category"} className="flex-1 rounded border border-slate-300 px-1" value={form.kind} onChange={(e) => setForm({ ...form, kind: e.target.value })}>
              <CategoryOptions groups={rules.groups} />
            </select>
            <button type="button" aria-label="Close" onClick={() => setForm(null)}>
              ✕
            </button>
          </div>
          <textarea
            aria-label="New entry"
            autoFocus
            className="rounded border border-slate-200 p-1"
            placeholder={rules.placeholder(form.kind)}
            value={form.text}
            onChange={(e) => setForm({ ...form, text: e.target.value })}
            onKeyDown={(e) => {
              if (e.key === "Enter" && !e.shiftKey) {
                e.preventDefault();
                add();
              } else if (e.key === "Escape") {
                e.stopPropagation();
                setForm(null);
              }
            }}
          />
          <button type="button" disabled={!form.text.trim()} className="rounded bg-slate-800 px-2 py-1 text-white disabled:opacity-40" onClick={add}>
            {rules.addButton}
          </button>
        </div>
      ) : (
        <button type="button" className="self-start rounded bg-slate-200 px-2 py-0.5 text-xs text-slate-800" onClick={() => setForm({ kind: rules.initialKind, text: "" })}>
          {rules.openButton}
        </button>
      )}
      {inScenes}
      {kind === "motivations" && inScenes && entries.length > 0 && <h4 className="mt-1 text-xs font-semibold uppercase opacity-70">General</h4>}
      <EntryRows
        entries={shown}
        tagOf={(entry) => entryTag(rules, entry)}
        categoryGroups={rules.groups}
        categoryOf={(entry) => kindOf(rules, entry)}
        categoryField={rules.field}
        patch={patch}
        onDeleteEntry={onDeleteEntry}
        onAddOrphan={context.addOrphanScene}
        board={context}
        ages={context}
      />
      {kind !== "motivations" && entries.length === 0 && <p className="text-xs opacity-70">{rules.empty}</p>}
      {kind === "motivations" && shown.length === 0 && !inScenes && (
        <div className="text-xs opacity-70">
          <p>{rules.empty}</p>
          {!visible && <p>Select a category above and start building their profile.</p>}
        </div>
      )}
    </section>
  );
}
