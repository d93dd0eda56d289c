// Curated technique sets offered in the palette, and their loading.

import { cardCache, fetchTechnique } from "./cardCache";
import type { TechniqueCard } from "../records/cardRecord";

export interface StarterPack {
  id: string;
  name: string;
  emoji: string;
  description: string;
  ids: readonly number[];
}

export const starterPacks: readonly StarterPack[] = [
  {
    id: "writer-basics",
    name: "Writer Basics",
    emoji: "✍️",
    description: "The fundamentals that appear in every story — structure, character, pacing, and scene. Start here.",
    ids: [1, 2, 6, 7, 17, 21, 23, 88, 156, 180, 183, 194, 198, 208, 283, 337, 355, 365, 366, 368, 372, 373, 375, 377, 510],
  },
  {
    id: "contemporary",
    name: "Contemporary",
    emoji: "🏙️",
    description:
      "Character interiority, social dynamics, and the texture of modern life. Quiet tension, deep psychology.",
    ids: [363, 364, 366, 367, 368, 370, 372, 373, 374, 375, 376, 377, 378, 379, 380, 381, 382, 176, 177, 180, 185, 191, 194, 510],
  },
  {
    id: "dark-romance",
    name: "Dark Romance",
    emoji: "🥀",
    description: "Forbidden desire, push-pull tension, wounds and obsession. The mechanics of love that costs something.",
    ids: [4, 6, 7, 21, 22, 156, 170, 174, 175, 180, 181, 183, 186, 189, 195, 259, 366, 368, 370, 379, 380, 436],
  },
  {
    id: "thriller",
    name: "Thriller & Mystery",
    emoji: "🔦",
    description:
      "Suspense architecture, information control, and the slow tightening of threat. Tools for the unputdownable.",
    ids: [1, 2, 6, 7, 9, 16, 17, 22, 38, 261, 265, 268, 283, 290, 294, 297, 298, 315, 317, 337],
  },
  {
    id: "lit-fic",
    name: "Literary Fiction",
    emoji: "📖",
    description: "Symbol, subtext, structure, and interiority. Techniques that reward re-reading and reward precision.",
    ids: [150, 152, 153, 154, 156, 158, 162, 163, 164, 176, 177, 180, 213, 215, 217, 218, 297, 366, 368, 374, 379, 510],
  },
  {
    id: "horror",
    name: "Horror",
    emoji: "🕯️",
    description: "Dread architecture, slow unease, and the mechanics of fear. From the ambient to the unbearable.",
    ids: [1, 2, 6, 8, 12, 17, 22, 23, 150, 154, 156, 163, 182, 186, 192, 193, 196, 199, 203, 212, 265, 315, 317, 319, 328],
  },
];

const packById = new Map(starterPacks.map((pack) => [pack.id, pack]));

export interface StarterPackView {
  packId: string;
  loading: boolean;
  cards: readonly TechniqueCard[];
}

export interface StarterPackLoader {
  loadStarterPack(packId: string): Promise<void>;
  /** The open pack was closed: a load still running no longer shows its result. */
  closeStarterPack(): void;
}

async function fetchPackCards(pack: StarterPack): Promise<TechniqueCard[]> {
  const cards = await Promise.all(
    pack.ids.map((id) => {
      const cached = cardCache.get(id);
      return cached ? Promise.resolve(cached) : fetchTechnique(id).catch(() => null);
    }),
  );
  return cards.filter((card): card is TechniqueCard => card !== null);
}

/**
 * One loader per palette: its pack cache lives as long as the page, so a
 * pack opened again is shown at once and its cards are fetched only once.
 */
export function createStarterPackLoader(show: (view: StarterPackView) => void): StarterPackLoader {
  const packCards = new Map<string, readonly TechniqueCard[]>();
  const loading = new Map<string, Promise<readonly TechniqueCard[]>>();
  let shownPack: string | null = null;

  return {
    async loadStarterPack(packId) {
      const pack = packById.get(packId);
      if (!pack) return;
      shownPack = packId;
      const cached = packCards.get(packId);
      if (cached) {
        show({ packId, loading: false, cards: cached });
        return;
      }
      show({ packId, loading: true, cards: [] });
      let pending = loading.get(packId);
      if (!pending) {
        pending = fetchPackCards(pack).then((cards) => {
          packCards.set(packId, cards);
          loading.delete(packId);
          return cards;
        });
        loading.set(packId, pending);
      }
      const cards = await pending;
      if (shownPack === packId) show({ packId, loading: false, cards });
    },
    closeStarterPack() {
      shownPack = null;
    },
  };
}
