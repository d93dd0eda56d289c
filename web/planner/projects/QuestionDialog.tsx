// The frame the project commands ask their questions in: a modal over a
// dimmed, blurred page, a title, a line of text and a row of buttons.

import type { ReactNode } from "react";
import { LAYER } from "../../platform/layers";
import { DialogFrame } from "../../platform/DialogFrame";

/** The class of a question's buttons: plain, bordered, or the primary one. */
export const questionButton = {
  plain: "rounded-md px-4 py-2 text-sm font-medium hover:bg-highlight",
  bordered: "rounded-md px-4 py-2 text-sm font-medium border border-card-border hover:bg-highlight",
  primary: "rounded-md px-4 py-2 text-sm font-medium bg-accent-blue text-white hover:opacity-90",
};

interface QuestionDialogProps {
  /** The prefix of the title's and text's ids, and of the backdrop's test id. */
  id: string;
  title: string;
  text: ReactNode;
  onCancel: () => void;
  closeOnOutside: boolean;
  /** The buttons, in their order from the left. */
  children: ReactNode;
}

export function QuestionDialog({ id, title, text, onCancel, closeOnOutside, children }: QuestionDialogProps) {
  return (
    <DialogFrame
      onCancel={onCancel}
      labelledBy={`${id}-title`}
      closeOnOutside={closeOnOutside}
      backdropClassName="fixed inset-0 flex items-center justify-center bg-black/50 backdrop-blur-sm"
      backdropStyle={{ zIndex: LAYER.unsavedChanges }}
      className="w-[440px] max-w-[92vw] rounded-xl border border-card-border bg-popup p-6 text-foreground shadow-2xl"
      backdropProps={{ "data-testid": `${id}-backdrop` }}
      dialogProps={{ "aria-describedby": `${id}-text` }}
    >
      <h2 id={`${id}-title`} className="mb-2 text-lg font-semibold">
        {title}
      </h2>
      <p id={`${id}-text`} className="mb-6 text-sm text-muted">
        {text}
      </p>
      <div className="flex justify-end gap-2">{children}</div>
    </DialogFrame>
  );
}
