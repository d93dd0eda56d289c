// One motivation, fact, backstory or location entry: collapsed, its tag,
// text and badges; expanded, its text, category, scene links, date and the
// remove and done buttons. Text typed here is kept when the row collapses or
// goes away without a blur, and before a save.

import { Fragment, useEffect, useRef, useState } from "react";
import { SceneRefAddSelect } from "../arcs/SceneRefAddSelect";
import { SceneRefChips } from "../arcs/SceneRefChips";
import { addPendingEdit, removePendingEdit } from "../store/pendingCardEdits";
import { EntryDatePopup } from "./EntryDatePopup";
import { relativeDateLabel } from "./storyDates";

export interface CategoryGroup {
  label?: string;
  options: readonly { value: string; label: string }[];
}

/** A category select's options; a group with a label becomes an option group. */
export function CategoryOptions({ groups }: { groups: readonly CategoryGroup[] }) {
  return groups.map((group, g) => {
    const options = group.options.map((o) => (
      <option key={o.value} value={o.value}>
        {o.label}
      </option>
    ));
    return group.label ? (
      <optgroup key={g} label={group.label}>
        {options}
      </optgroup>
    ) : (
      <Fragment key={g}>{options}</Fragment>
    );
  });
}

export interface ProfileEntryRowProps {
  entryId: string;
  text: string;
  tagLabel: string;
  tagColor: string;
  date?: string | null;
  ageAtEvent?: number | null;
  ageEnabled?: boolean;
  sceneRefs?: readonly number[];
  sceneRefStacks?: readonly (number | null)[];
  expanded: boolean;
  onToggle(): void;
  onTextChange(text: string): void;
  onDateChange(date: string | null): void;
  onAgeChange(age: number | null, date: string | null): void;
  onAddSceneRef(slot: number, stack: number | null): void;
  onRemoveSceneRef(index: number): void;
  onAddOrphan?: () => void;
  onDelete(): void;
  bioAge: number;
  onSetBioAge(age: number): void;
  charLabel?: string;
  slotTitles: readonly (string | null)[];
  stackTitles: readonly (readonly (string | null)[] | null)[];
  nonNullMask: readonly boolean[];
  onNavigateToSlot(slot: number): void;
  categoryGroups: readonly CategoryGroup[];
  category: string;
  onCategoryChange(value: string): void;
}

function TagLabel({ label }: { label: string }) {
  const parts = label.split("/");
  return (
    <>
      {parts.map((part, i) => (
        <Fragment key={i}>
          {i > 0 && <br />}
          {i > 0 ? `/${part}` : part}
        </Fragment>
      ))}
    </>
  );
}

/** The typed text, handed on once: when it is not empty and differs from the stored text. */
function useEntryDraft(text: string, expanded: boolean, onTextChange: (text: string) => void) {
  const [draft, setDraft] = useState(text);
  const latest = useRef({ draft, text, onTextChange });
  latest.current = { draft, text, onTextChange };
  const commit = () => {
    const { draft: d, text: t, onTextChange: change } = latest.current;
    const trimmed = d.trim();
    if (trimmed && trimmed !== t) change(trimmed);
    else setDraft(t);
  };
  useEffect(() => {
    if (!expanded) return;
    setDraft(latest.current.text);
    const flush = () => {
      const { draft: d, text: t, onTextChange: change } = latest.current;
      if (d.trim() && d.trim() !== t) change(d.trim());
    };
    addPendingEdit(flush);
    return () => {
      removePendingEdit(flush);
      flush();
    };
  }, [expanded]);
  return { draft, setDraft, commit, restore: () => setDraft(latest.current.text) };
}

export function ProfileEntryRow(props: ProfileEntryRowProps) {
  const { expanded, sceneRefs = [], sceneRefStacks = [], date = null, ageAtEvent = null, ageEnabled = true } = props;
  const row = useRef<HTMLDivElement>(null);
  const dateButton = useRef<HTMLButtonElement>(null);
  const [dateOpen, setDateOpen] = useState(false);
  const [confirming, setConfirming] = useState(false);
  const { draft, setDraft, commit, restore } = useEntryDraft(props.text, expanded, props.onTextChange);

  useEffect(() => {
    if (!expanded) {
      setDateOpen(false);
      setConfirming(false);
      return;
    }
    const timer = setTimeout(() => row.current?.scrollIntoView?.({ block: "nearest", behavior: "smooth" }), 50);
    return () => clearTimeout(timer);
  }, [expanded]);

  const badge = ageAtEvent !== null ? `Age ${ageAtEvent}` : date ? relativeDateLabel(date) : null;

  if (!expanded) {
    return (
      <div ref={row} data-entry-row={props.entryId} role="button" tabIndex={0} className="flex cursor-pointer items-start gap-2 rounded border border-slate-200 bg-white px-2 py-1 text-xs text-slate-800" onClick={props.onToggle} onKeyDown={(e) => e.key === "Enter" && props.onToggle()}>
        <span className="w-20 shrink-0 font-semibold leading-tight" style={{ color: props.tagColor }}>
          <TagLabel label={props.tagLabel} />
        </span>
        <span className="line-clamp-4 min-w-0 flex-1 whitespace-pre-wrap">{props.text || <i className="text-slate-400">Empty</i>}</span>
        {badge && <span data-date-badge className="shrink-0 rounded bg-slate-100 px-1">{badge}</span>}
        {sceneRefs.length > 0 && <span data-link-badge className="shrink-0 rounded bg-slate-100 px-1">{sceneRefs.length} ↗</span>}
        <span aria-hidden className="shrink-0 text-slate-400">▶</span>
      </div>
    );
  }

  return (
    <div ref={row} data-entry-row={props.entryId} data-expanded className="flex flex-col gap-1 rounded border border-slate-300 bg-white p-2 text-xs text-slate-800">
      <textarea
        aria-label="Entry text"
        spellCheck
        className="min-h-[3em] w-full resize-none rounded border border-slate-200 p-1"
        rows={Math.max(2, draft.split("\n").length)}
        value={draft}
        autoFocus
        onChange={(e) => setDraft(e.target.value)}
        onBlur={commit}
        onKeyDown={(e) => {
          if (e.key !== "Escape") return;
          e.stopPropagation();
          restore();
          props.onToggle();
        }}
      />
      <label className="flex items-center gap-1">
        Category
        <select aria-label="Category" className="rounded border border-slate-300 px-1" value={props.category} onChange={(e) => props.onCategoryChange(e.target.value)}>
          <CategoryOptions groups={props.categoryGroups} />
        </select>
      </label>
      <SceneRefChips
        sceneRefs={sceneRefs}
        sceneRefStacks={sceneRefStacks}
        slotTitles={props.slotTitles}
        stackTitles={props.stackTitles}
        onOpen={props.onNavigateToSlot}
        onRemoveIndex={props.onRemoveSceneRef}
      />
      <div className="flex flex-wrap items-center gap-1">
        <button ref={dateButton} type="button" data-date-button className="rounded bg-slate-100 px-2 py-0.5" onClick={() => setDateOpen((open) => !open)}>
          📅 {badge ?? "Date"}
        </button>
        <SceneRefAddSelect
          sceneRefs={sceneRefs}
          sceneRefStacks={sceneRefStacks}
          onAdd={props.onAddSceneRef}
          slotTitles={props.slotTitles}
          stackTitles={props.stackTitles}
          nonNullMask={props.nonNullMask}
        />
        {props.onAddOrphan && (
          <button type="button" title="Generate new orphan scene" className="rounded bg-slate-100 px-2 py-0.5" onClick={props.onAddOrphan}>
            + New Orphan Scene
          </button>
        )}
      </div>
      {dateOpen && (
        <EntryDatePopup
          anchor={dateButton}
          date={date}
          ageAtEvent={ageAtEvent}
          ageEnabled={ageEnabled}
          bioAge={props.bioAge}
          charLabel={props.charLabel}
          onDateChange={props.onDateChange}
          onAgeChange={props.onAgeChange}
          onSetBioAge={props.onSetBioAge}
          onClose={() => setDateOpen(false)}
        />
      )}
      <div className="flex justify-between">
        {confirming ? (
          <span className="flex gap-1">
            <button type="button" className="rounded bg-red-600 px-2 py-0.5 text-white" onClick={props.onDelete}>
              Confirm delete
            </button>
            <button type="button" className="rounded bg-slate-100 px-2 py-0.5" onClick={() => setConfirming(false)}>
              Cancel
            </button>
          </span>
        ) : (
          <button type="button" className="rounded px-2 py-0.5 text-red-600" onClick={() => setConfirming(true)}>
            Remove
          </button>
        )}
        <button type="button" className="rounded bg-slate-800 px-2 py-0.5 text-white" onClick={props.onToggle}>
          Done
        </button>
      </div>
    </div>
  );
}
