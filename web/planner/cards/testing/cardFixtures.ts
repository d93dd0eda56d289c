// Cards and scene properties shared by the card tests.

import { builtInCard } from "../../records/builtInCards";
import type { TechniqueCard } from "../../records/cardRecord";
import type { SceneCardProps } from "../scene/sceneCardProps";

export const techniqueCard: TechniqueCard = {
  id: 42,
  name: "In Medias Res",
  techniqueNumber: "7",
  categoryName: "Openings",
  lensColor: "#3b82f6",
  pacingDelta: "Acceleration",
  cognitiveLoad: null,
  powerSuspense: 4,
  definition: "",
  uid: "uid-42",
};

/** A built-in card as placed on a board; -2, which has no record, as an older board stored it. */
export function placed(id: number, uid = `uid${id}`): TechniqueCard {
  const card = builtInCard(id) ?? { ...builtInCard(-1)!, id, name: "Chapter Header" };
  return { ...card, uid };
}

export function sceneProps(overrides: Partial<SceneCardProps> = {}): SceneCardProps {
  return { slot: techniqueCard, index: 0, slotIndex: 0, stackCount: 1, ...overrides };
}
