// The quick-add dialog: a title for the kind, one field, "Cancel" and "Add".
// Enter adds, Escape or a click outside closes without adding.

import { useState } from "react";
import type { QuickAddKind } from "../commands/plannerActions";
import { quickAddPlaceholder, quickAddTitles } from "./quickAdd";
import { DialogFrame } from "../../platform/DialogFrame";

export interface QuickAddDialogProps {
  kind: QuickAddKind;
  initialName: string;
  onAdd(name: string): void;
  onCancel(): void;
}

export function QuickAddDialog({ kind, initialName, onAdd, onCancel }: QuickAddDialogProps) {
  const [name, setName] = useState(initialName);
  const button = "rounded-md px-4 py-2 text-sm font-medium";
  return (
    <DialogFrame
      onCancel={onCancel}
      labelledBy="quick-add-title"
      backdropClassName="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50"
      className="rounded-xl border border-card-border bg-popup p-5 text-foreground shadow-2xl"
      style={{ width: 340 }}
      backdropProps={{ "data-testid": "quick-add-backdrop" }}
    >
      <h2 id="quick-add-title" className="mb-3 text-base font-semibold">
        {quickAddTitles[kind]}
      </h2>
      <input
        autoFocus
        className="mb-4 w-full rounded-md border border-card-border bg-transparent px-3 py-2 text-sm"
        placeholder={quickAddPlaceholder(kind)}
        value={name}
        onChange={(event) => setName(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === "Enter") onAdd(name);
        }}
      />
      <div className="flex justify-end gap-2">
        <button type="button" className={`${button} hover:bg-highlight`} onClick={onCancel}>
          Cancel
        </button>
        <button type="button" className={`${button} bg-accent-blue text-white`} onClick={() => onAdd(name)}>
          Add
        </button>
      </div>
    </DialogFrame>
  );
}
