// A psychology card over a dimmed, blurred backdrop, 85 % of the window's
// height at 3 : 4; a press outside the card closes it.

import type { PsychCard } from "./cardRecords";
import { PsychCardDetail } from "./PsychCardDetail";
import { DialogFrame } from "../../platform/DialogFrame";

export function PsychCardOverlay({ card, onClose }: { card: PsychCard; onClose(): void }) {
  return (
    <DialogFrame
      onCancel={onClose}
      label={card.title}
      backdropClassName="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm"
      className="overflow-hidden rounded-2xl bg-popup shadow-2xl"
      style={{ height: "85vh", aspectRatio: "3 / 4", maxWidth: "94vw" }}
      backdropProps={{ "data-psych-overlay": true }}
    >
      <PsychCardDetail card={card} onClose={onClose} />
    </DialogFrame>
  );
}
