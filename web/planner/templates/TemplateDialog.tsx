// The template dialog: where a chosen template goes on the board — a new
// track, the active track, or a new board of its own. Each choice forgets
// the start slot the writer last picked, and closes the dialog.

import type { StoryTemplate } from "./storyTemplate";
import { counted } from "../text/counted";
import { DialogFrame } from "../../platform/DialogFrame";

export interface TemplateDialogProps {
  template: StoryTemplate;
  /** The slot the writer last picked as a template start, if any. */
  startSlot: number | null;
  onAppendTrack: (template: StoryTemplate) => void;
  onInsert: (template: StoryTemplate) => void;
  onNewBoard: (template: StoryTemplate) => void;
  /** Forgets the remembered start slot. */
  clearStartSlot: () => void;
  onClose: () => void;
}

const kindLabels: Readonly<Record<StoryTemplate["category"], string>> = {
  structure: "Story Structure",
  scene: "Stack Template",
  trope: "Story Trope",
};

export function TemplateDialog({ template, startSlot, onAppendTrack, onInsert, onNewBoard, clearStartSlot, onClose }: TemplateDialogProps) {
  const choose = (action: (t: StoryTemplate) => void) => () => {
    clearStartSlot();
    onClose();
    action(template);
  };
  const action = "flex w-full items-start gap-3 rounded-lg border border-card-border px-3 py-2 text-left hover:bg-highlight";
  return (
    <DialogFrame
      onCancel={onClose}
      labelledBy="template-dialog-name"
      backdropClassName="fixed inset-0 z-50 flex items-center justify-center bg-black/30"
      className="w-[380px] rounded-xl border border-card-border bg-popup p-4 shadow-2xl"
      dialogProps={{ "data-template-dialog": true }}
    >
      <div className="mb-3 flex items-start gap-2">
        <div className="flex-1">
          <p className="text-xs font-semibold tracking-wide text-muted uppercase">{kindLabels[template.category]}</p>
          <h2 id="template-dialog-name" className="text-lg font-semibold">
            {template.name}
          </h2>
          <p className="text-sm text-muted">{counted(template.slots, "beat")} · choose where to add it</p>
        </div>
        <button type="button" aria-label="Close" className="px-1 text-xl leading-none" onClick={onClose}>
          ×
        </button>
      </div>
      <div className="flex flex-col gap-2">
        <button type="button" className={action} onClick={choose(onAppendTrack)}>
          <span aria-hidden>⊕</span>
          <span>
            <span className="block font-medium">New track</span>
            <span className="block text-xs text-muted">Adds a fresh track alongside your existing work — nothing is overwritten</span>
          </span>
        </button>
        <button type="button" className={action} onClick={choose(onInsert)}>
          <span aria-hidden>→</span>
          <span>
            <span className="block font-medium">Insert into active track</span>
            <span className="block text-xs text-muted">
              {startSlot !== null ? `Starts at stack ${startSlot + 1} — the stack you last tapped` : "Starts at the first empty stack in the active track"}
            </span>
          </span>
        </button>
        <button type="button" className="mt-1 text-left text-sm text-indigo-500 hover:underline" onClick={choose(onNewBoard)}>
          Or start a new project thread with this template ↗
        </button>
      </div>
    </DialogFrame>
  );
}
