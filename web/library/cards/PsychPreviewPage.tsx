// A static preview of the psychology cards: one built-in sample card of
// the Self lens, laid out as the full card. It carries no heart: its id is
// not a card of the service.

import type { PsychCard } from "./cardRecords";
import { PsychCardDetail } from "./PsychCardDetail";

const shame: PsychCard = {
  id: -101,
  cardNum: "PS-01",
  lensName: "The Self",
  lensColor: "#7c3aed",
  level: "Anchor",
  intensity: "Latent",
  title: "Shame",
  subtitle: "The self as the problem",
  thinker: "After the self-conscious emotion researchers of the twentieth century",
  definition:
    "Shame is the conviction that the fault lies not in what one did but in who one is. Where guilt says the act was wrong, shame says the person is wrong, and so it hides rather than repairs.",
  psychChain: "Exposure | Sense of being seen as lacking | Withdrawal or attack | Concealment",
  example: "She laughed along with them, then walked home the long way so no one would see her face.",
  whenToUse: ["A character who hides a past they believe defines them", "Quiet scenes where a small exposure lands hard", "Setting up a later act of self-forgiveness"],
  whenNotToUse: ["When the character only regrets a single act: that is guilt", "When the story has no room for its slow unfolding"],
  coreTension: "The wish to be known against the fear of what being known would show.",
  behaviourUnderPressure: "Deflects, jokes, goes silent or turns the blame outward before anyone can look too closely.",
  distortion: ["If they really knew me, they would leave.", "Everyone can see what is wrong with me."],
  layers: "On the surface, avoidance; beneath it, a harsh inner judge; at the root, an early lesson that love had to be earned.",
  generatedBy: ["Rejection", "Humiliation"],
  generates: ["Perfectionism", "Secrecy"],
  powerSuspense: 5,
  powerEmpathy: 9,
  powerLogic: 4,
};

export function PsychPreviewPage() {
  return (
    <main className="min-h-screen bg-slate-100 px-6 py-8 text-slate-900">
      <p className="text-xs font-semibold uppercase tracking-widest text-slate-500">Prototype: Psychology Cards</p>
      <h1 className="mt-1 font-serif text-3xl font-bold">The Self: Card Previews</h1>
      <p className="mb-6 text-slate-600">Two cards from The Self lens: Anchor and Mid-Level.</p>
      <div className="mx-auto overflow-hidden rounded-2xl bg-white shadow-2xl" style={{ height: "85vh", aspectRatio: "3 / 4", maxWidth: "94vw" }}>
        <PsychCardDetail card={shame} heart={false} />
      </div>
    </main>
  );
}
