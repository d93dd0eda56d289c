// The findings of the mention scan: one ticked row per character with its
// card count; "Apply" hands on the rows still ticked.

import { useState } from "react";
import type { MentionResult } from "./characterMentions";
import { counted } from "../text/counted";
import { DialogFrame } from "../../platform/DialogFrame";

export interface CharacterMentionsDialogProps {
  results: readonly MentionResult[];
  onApply(selected: MentionResult[]): void;
  onClose(): void;
}

export function CharacterMentionsDialog({ results, onApply, onClose }: CharacterMentionsDialogProps) {
  const [unticked, setUnticked] = useState<ReadonlySet<string>>(() => new Set());
  const ticked = results.filter((r) => !unticked.has(r.name));
  const tags = ticked.reduce((n, r) => n + r.matches.length, 0);
  const toggle = (name: string) =>
    setUnticked((s) => {
      const next = new Set(s);
      if (!next.delete(name)) next.add(name);
      return next;
    });

  return (
    <DialogFrame
      onCancel={onClose}
      label="Character Mentions"
      backdropClassName="fixed inset-0 z-[80] flex items-center justify-center bg-black/40"
      className="flex max-h-[80vh] w-[420px] flex-col rounded-lg bg-white p-4 text-sm text-slate-800 shadow-xl"
      backdropProps={{ "data-character-mentions": true }}
    >
      <div className="flex items-center">
        <h3 className="flex-1 font-semibold">Character Mentions</h3>
        <button type="button" aria-label="Close" onClick={onClose}>
          ×
        </button>
      </div>
      <p className="mb-2 text-xs opacity-70">
        {results.length === 0 ? "No new mentions found — every match is already tagged." : `${counted(results.length, "character", "characters")} found in beat titles or text, not yet tagged`}
      </p>
      {results.length > 0 && (
        <>
          <p className="mb-2 text-xs">Uncheck any name that looks over-matched (common words as names can catch ordinary sentences) before applying.</p>
          <ul className="min-h-0 flex-1 overflow-y-auto">
            {results.map((r) => (
              <li key={r.name}>
                <label data-mention-row={r.name} className="flex items-center gap-2 py-0.5">
                  <input type="checkbox" checked={!unticked.has(r.name)} onChange={() => toggle(r.name)} />
                  <span className="flex-1 truncate">{r.name}</span>
                  <span className="text-xs opacity-70">{counted(r.matches.length, "card", "cards")}</span>
                </label>
              </li>
            ))}
          </ul>
        </>
      )}
      <div className="mt-3 flex items-center gap-2">
        <span data-mention-summary className="flex-1 text-xs opacity-70">
          {ticked.length === 0 ? "Nothing selected" : `${counted(tags, "tag", "tags")} across ${counted(ticked.length, "character", "characters")}`}
        </span>
        <button type="button" disabled={ticked.length === 0} className="rounded bg-slate-800 px-3 py-1 text-white disabled:opacity-40" onClick={() => onApply(ticked)}>
          Apply
        </button>
      </div>
    </DialogFrame>
  );
}
