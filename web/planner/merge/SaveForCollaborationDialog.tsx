// The Save for Collaboration dialog: the writer's name and session notes,
// which travel with the copy.

import { useState } from "react";
import { DialogFrame } from "../../platform/DialogFrame";

export interface SaveForCollaborationDialogProps {
  initialName: string;
  onSave: (name: string, notes: string) => void;
  onClose: () => void;
}

export function SaveForCollaborationDialog({ initialName, onSave, onClose }: SaveForCollaborationDialogProps) {
  const [name, setName] = useState(initialName);
  const [notes, setNotes] = useState("");
  const button = "rounded-md px-4 py-2 text-sm font-medium";
  return (
    <DialogFrame
      onCancel={onClose}
      labelledBy="collab-save-title"
      backdropClassName="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm"
      className="w-[460px] max-w-[92vw] rounded-xl border border-card-border bg-popup p-6 text-foreground shadow-2xl"
    >
      <div className="mb-2 flex items-start justify-between">
        <h2 id="collab-save-title" className="text-lg font-semibold">
          Save for Collaboration
        </h2>
        <button type="button" aria-label="Close" className="text-xl text-muted hover:text-foreground" onClick={onClose}>
          ×
        </button>
      </div>
      <p className="mb-4 text-sm text-muted">Your name and notes travel with the file so collaborators know what you changed.</p>
      <label className="mb-3 block text-sm font-medium">
        Your name
        <input
          autoFocus
          className="mt-1 block w-full rounded border border-card-border bg-transparent px-2 py-1.5 text-sm font-normal"
          placeholder="e.g. Robin"
          value={name}
          onChange={(event) => setName(event.target.value)}
        />
      </label>
      <label className="mb-5 block text-sm font-medium">
        Session notes <span className="font-normal text-muted">(optional)</span>
        <textarea
          className="mt-1 block h-24 w-full rounded border border-card-border bg-transparent px-2 py-1.5 text-sm font-normal"
          placeholder="e.g. Rewrote the storm scene and added a new character."
          value={notes}
          onChange={(event) => setNotes(event.target.value)}
        />
      </label>
      <div className="flex justify-end gap-2">
        <button type="button" className={`${button} hover:bg-highlight`} onClick={onClose}>
          Cancel
        </button>
        <button
          type="button"
          className={`${button} bg-indigo-600 text-white disabled:opacity-40`}
          disabled={name.trim() === ""}
          onClick={() => onSave(name, notes)}
        >
          Save File…
        </button>
      </div>
    </DialogFrame>
  );
}
