// The Merge Story dialog: the collaborator's changes in five groups, each
// item ticked by hand; Merge applies the ticked ones.

import { useEffect, useRef, useState } from "react";
import type { Collaborator } from "../projects/projectDocument";
import { badgeOf, groupOf, mergeGroups, mergeItemDescription, type MergeDiffItem } from "./mergeDiff";
import { DialogFrame } from "../../platform/DialogFrame";
import { ReadingDots } from "../projects/ReadingDots";

export interface MergeStoryDialogProps {
  loading: boolean;
  error: string | null;
  diff: MergeDiffItem[] | null;
  collaborator: Collaborator | null;
  onChooseFile: () => void;
  onMerge: (ids: string[]) => void;
  onClose: () => void;
}

const badgeColors = { ADD: "bg-green-100 text-green-800", UPDATE: "bg-blue-100 text-blue-800", REPLACE: "bg-orange-100 text-orange-800" } as const;

function GroupBox({ checked, partly, onChange, label }: { checked: boolean; partly: boolean; onChange: () => void; label: string }) {
  const box = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (box.current) box.current.indeterminate = partly;
  }, [partly]);
  return <input ref={box} type="checkbox" aria-label={label} checked={checked} onChange={onChange} />;
}

function boardsNote(items: readonly MergeDiffItem[]): string | null {
  const added = items.some((i) => i.kind === "board-new");
  const changed = items.some((i) => i.kind !== "board-new");
  if (added && changed) return "New boards are added whole. Boards you both worked on show only the scenes that changed.";
  if (added) return "These boards didn't exist in your project — they will be added in full.";
  if (changed) return "You both worked on these boards. Only the scenes your collaborator changed will be patched.";
  return null;
}

export function MergeStoryDialog({ loading, error, diff, collaborator, onChooseFile, onMerge, onClose }: MergeStoryDialogProps) {
  const [ticked, setTicked] = useState<Set<string>>(new Set());
  useEffect(() => setTicked(new Set()), [diff]);
  const toggle = (ids: readonly string[], on: boolean) =>
    setTicked((set) => {
      const next = new Set(set);
      for (const id of ids) {
        if (on) next.add(id);
        else next.delete(id);
      }
      return next;
    });
  const count = ticked.size;
  const button = "rounded-md px-4 py-2 text-sm font-medium";

  let body;
  if (loading) {
    // The dots move while the copy is read off the page's thread: the window is answering.
    body = (
      <div role="status" className="flex items-center gap-3">
        <p className="text-sm text-muted">Reading file...</p>
        <ReadingDots />
      </div>
    );
  }
  else if (error) body = <p role="alert" className="text-sm text-label-red">{error}</p>;
  else if (!diff) {
    body = (
      <div className="flex flex-col items-start gap-3">
        <p className="text-sm text-muted">Choose a collaboration .qlrc file to compare against your current project.</p>
        <button type="button" className={`${button} bg-indigo-600 text-white`} onClick={onChooseFile}>
          Choose File...
        </button>
      </div>
    );
  } else if (diff.length === 0) body = <p className="text-sm text-muted">No changes detected — this file matches your current project.</p>;
  else {
    body = (
      <div className="flex flex-col gap-3">
        <div className="flex flex-wrap gap-3 text-xs">
          {(["ADD", "UPDATE", "REPLACE"] as const).map((badge) => (
            <span key={badge} className="flex items-center gap-1">
              <span className={`rounded px-1 font-semibold ${badgeColors[badge]}`}>{badge}</span>
              {badge === "ADD" ? "New data added" : badge === "UPDATE" ? "Specific scenes patched" : "Your version replaced"}
            </span>
          ))}
        </div>
        <div className="flex items-center gap-3 text-sm">
          <span data-merge-count>{`${count} of ${diff.length} selected`}</span>
          <button type="button" className="text-indigo-600" onClick={() => toggle(diff.map((i) => i.id), true)}>
            Select all
          </button>
          <button type="button" className="text-indigo-600" onClick={() => setTicked(new Set())}>
            None
          </button>
        </div>
        {mergeGroups.map(({ group, color }) => {
          const items = diff.filter((i) => groupOf(i.kind) === group);
          if (items.length === 0) return null;
          const on = items.filter((i) => ticked.has(i.id)).length;
          const note = group === "Scene Boards" ? boardsNote(items) : null;
          return (
            <section key={group} data-merge-group={group} className="rounded-lg border border-card-border p-2">
              <div className="flex items-center gap-2">
                <GroupBox label={group} checked={on === items.length} partly={on > 0 && on < items.length} onChange={() => toggle(items.map((i) => i.id), on < items.length)} />
                <span className="text-sm font-semibold" style={{ color }}>
                  {group}
                </span>
                <span className="text-xs text-muted">{`(${items.length})`}</span>
              </div>
              {note && <p className="mt-1 text-xs text-muted">{note}</p>}
              {items.map((item) => (
                <label key={item.id} data-merge-item={item.kind} className="mt-1 flex items-start gap-2 text-sm">
                  <input type="checkbox" checked={ticked.has(item.id)} onChange={(event) => toggle([item.id], event.target.checked)} />
                  <span className="flex-1">
                    <span className="flex items-center gap-2">
                      <span>{item.label}</span>
                      <span className={`rounded px-1 text-xs font-semibold ${badgeColors[badgeOf(item.kind)]}`}>{badgeOf(item.kind)}</span>
                    </span>
                    <span className="block text-xs text-muted">{mergeItemDescription(item)}</span>
                  </span>
                </label>
              ))}
            </section>
          );
        })}
      </div>
    );
  }

  return (
    <DialogFrame
      onCancel={onClose}
      labelledBy="merge-story-title"
      backdropClassName="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm"
      className="flex max-h-[88vh] w-[620px] max-w-[94vw] flex-col rounded-xl border border-card-border bg-popup text-foreground shadow-2xl"
    >
      <div className="flex items-start justify-between border-b border-card-border px-6 py-4">
        <div>
          <h2 id="merge-story-title" className="text-lg font-semibold">
            Merge Story
          </h2>
          {diff && collaborator && (
            <p className="text-sm text-muted">{`Changes by ${collaborator.name} · ${new Date(collaborator.createdAt).toLocaleString()}`}</p>
          )}
        </div>
        <button type="button" aria-label="Close" className="text-xl text-muted hover:text-foreground" onClick={onClose}>
          ×
        </button>
      </div>
      <div className="min-h-0 flex-1 overflow-y-auto px-6 py-4">
        {diff && collaborator?.sessionNotes && (
          <div className="mb-3 rounded-lg bg-highlight p-3 text-sm">
            <p className="font-medium">{`Note from ${collaborator.name}`}</p>
            <p className="whitespace-pre-wrap">{collaborator.sessionNotes}</p>
          </div>
        )}
        {body}
      </div>
      <div className="flex items-center justify-between border-t border-card-border px-6 py-3">
        <span className="text-xs text-muted">ADD and UPDATE never delete your existing data.</span>
        <div className="flex gap-2">
          <button type="button" className={`${button} hover:bg-highlight`} onClick={onClose}>
            Cancel
          </button>
          <button type="button" className={`${button} bg-indigo-600 text-white disabled:opacity-40`} disabled={count === 0} onClick={() => onMerge([...ticked])}>
            {count > 0 ? `Merge (${count})` : "Merge"}
          </button>
        </div>
      </div>
    </DialogFrame>
  );
}
