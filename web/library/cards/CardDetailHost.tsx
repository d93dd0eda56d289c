// The planner's card details: a technique in its overlay, a psychology
// card over a dimmed backdrop, opened from the board's cards.

import { useEffect, useState } from "react";
import { setCardDetailOpener } from "../../planner/model/cardDetail";
import { psychCardOf, type PsychCard } from "./cardRecords";
import { PsychCardDetail } from "./PsychCardDetail";
import { TechniqueModal } from "./TechniqueModal";

export function CardDetailHost() {
  const [technique, setTechnique] = useState<number | null>(null);
  const [psych, setPsych] = useState<PsychCard | null>(null);
  useEffect(() => {
    setCardDetailOpener({
      showTechnique: (id) => {
        setPsych(null);
        setTechnique(id);
      },
      showPsychCard: (card) => {
        setTechnique(null);
        setPsych(psychCardOf(card));
      },
    });
    return () => setCardDetailOpener(null);
  }, []);
  if (technique !== null) return <TechniqueModal techniqueId={technique} onClose={() => setTechnique(null)} />;
  if (!psych) return null;
  return (
    <div className="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm" onClick={(event) => event.target === event.currentTarget && setPsych(null)} data-psych-overlay>
      <div role="dialog" aria-modal="true" aria-label={psych.title} className="overflow-hidden rounded-2xl bg-card-bg shadow-2xl" style={{ height: "85vh", aspectRatio: "3 / 4", maxWidth: "94vw" }}>
        <PsychCardDetail card={psych} onClose={() => setPsych(null)} />
      </div>
    </div>
  );
}
