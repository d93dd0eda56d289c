// The planner's card details: a technique in its overlay, a psychology
// card over a dimmed backdrop, opened from the board's cards.

import { useEffect, useState } from "react";
import { setCardDetailOpener } from "../../planner/store/cardDetail";
import { psychCardOf, type PsychCard } from "./cardRecords";
import { PsychCardOverlay } from "./PsychCardOverlay";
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
  return psych ? <PsychCardOverlay card={psych} onClose={() => setPsych(null)} /> : null;
}
