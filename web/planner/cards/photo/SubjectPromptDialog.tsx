import { useState } from "react";
import { createPortal } from "react-dom";
import type { SubjectPrompt } from "./photoSubject";
import { DialogFrame } from "../../../platform/DialogFrame";

interface SubjectPromptDialogProps {
  prompt: SubjectPrompt;
  initialName: string;
  onAdd: (name: string) => void;
  onSkip: () => void;
}

export function SubjectPromptDialog({ prompt, initialName, onAdd, onSkip }: SubjectPromptDialogProps) {
  const [name, setName] = useState(initialName);
  const add = () => (name.trim() ? onAdd(name) : onSkip());
  return createPortal(
    <DialogFrame
      onCancel={onSkip}
      label={prompt.heading}
      closeOnOutside={false}
      backdropClassName="fixed inset-0 z-[1100] flex items-center justify-center bg-black/40"
      className="w-72 rounded-lg border border-card-border bg-popup p-4 text-foreground shadow-xl"
      backdropProps={{ onMouseDown: (event) => event.stopPropagation(), onClick: (event) => event.stopPropagation() }}
    >
      <div className="text-sm font-semibold">{prompt.heading}</div>
      <div className="mb-2 mt-1 text-[11px] text-muted">{prompt.explanation}</div>
      <input
        autoFocus
        className="w-full rounded border border-card-border bg-transparent px-2 py-1 text-xs outline-none"
        placeholder="Name..."
        value={name}
        onChange={(event) => setName(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === "Escape") return;
          event.stopPropagation();
          if (event.key === "Enter") add();
        }}
      />
      <div className="mt-3 flex justify-end gap-2 text-[11px]">
        <button type="button" className="rounded px-3 py-1 hover:bg-highlight" onClick={onSkip}>
          Skip
        </button>
        <button type="button" className="rounded bg-accent-blue px-3 py-1 text-white" onClick={add}>
          Add
        </button>
      </div>
    </DialogFrame>,
    document.body,
  );
}
