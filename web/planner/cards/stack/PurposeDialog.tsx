// The slot's purpose as the stack popup edits it: goal, conflict and
// outcome, each change leaving with the whole record.

import { createPortal } from "react-dom";
import { editScenePurpose, readScenePurpose, scenePurposeFields, type ScenePurpose } from "../../records/codecs/scenePurpose";
import { DialogFrame } from "../../../platform/DialogFrame";

export interface PurposeDialogProps {
  beatTitle: string | null;
  purpose: unknown;
  onPurposeChange: (purpose: ScenePurpose) => void;
  onClose: () => void;
}

const labels = { goal: "Goal", conflict: "Conflict", outcome: "Outcome" } as const;

export function PurposeDialog({ beatTitle, purpose, onPurposeChange, onClose }: PurposeDialogProps) {
  const current = readScenePurpose(purpose);
  return createPortal(
    <DialogFrame
      onCancel={onClose}
      label="Scene Purpose"
      backdropClassName="fixed inset-0 z-[60] flex items-center justify-center bg-black/30"
      className="flex w-[420px] max-w-[94vw] flex-col gap-2 rounded-lg bg-white p-4 text-slate-800 shadow-2xl"
      backdropProps={{ "data-purpose-backdrop": true }}
      // A press inside stays with the dialog: the stack popup under it closes on a press outside itself.
      dialogProps={{ onMouseDown: (event) => event.stopPropagation() }}
    >
      <h3 className="text-sm font-semibold">{beatTitle || "Scene Purpose"}</h3>
      <div className="text-[10px] uppercase tracking-wide opacity-60">Goal · Conflict · Outcome</div>
      {scenePurposeFields.map((field) => (
        <label key={field} className="flex flex-col gap-1 text-xs">
          {labels[field]}
          <textarea
            aria-label={labels[field]}
            rows={4}
            className="rounded border border-slate-300 p-1"
            value={current[field] ?? ""}
            onChange={(event) => onPurposeChange(editScenePurpose(current, field, event.target.value))}
          />
        </label>
      ))}
      <button type="button" className="self-end rounded bg-blue-600 px-3 py-1 text-xs text-white" onClick={onClose}>
        Done
      </button>
    </DialogFrame>,
    document.body,
  );
}
