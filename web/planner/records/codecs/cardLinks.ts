// Which story questions, plants and payoffs and knowledge items belong to
// one card, and the card keys under which the page indexes them.

/** The anchor fields shared by the three arc records, under their own names. */
interface ArcAnchors {
  stackIdx?: number | null;
  cardUid?: string | null;
  stageCardUids?: readonly (string | null)[] | null;
  endCardUid?: string | null;
  charNames?: readonly string[] | null;
}

export interface StoryQuestionAnchors extends ArcAnchors {
  raisedAt?: number | null;
  stages?: readonly number[] | null;
  stageStacks?: readonly (number | null)[] | null;
  answeredAt?: number | null;
  answeredStackIdx?: number | null;
}

export interface PlantPayoffAnchors extends ArcAnchors {
  plantedAt?: number | null;
  appearances?: readonly number[] | null;
  appearanceStacks?: readonly (number | null)[] | null;
  payoffAt?: number | null;
  payoffStackIdx?: number | null;
}

export interface KnowledgeItemAnchors extends ArcAnchors {
  raisedAt?: number | null;
  stages?: readonly number[] | null;
  stageStacks?: readonly (number | null)[] | null;
  resolvedAt?: number | null;
  resolvedStackIdx?: number | null;
}

export interface CardLinks<
  SQ extends StoryQuestionAnchors = StoryQuestionAnchors,
  PP extends PlantPayoffAnchors = PlantPayoffAnchors,
  KN extends KnowledgeItemAnchors = KnowledgeItemAnchors,
> {
  sq: readonly SQ[];
  pp: readonly PP[];
  kn: readonly KN[];
}

/** Returned for a card key without an entry; shared and never modified. */
export const emptyCardLinks: CardLinks<never, never, never> = Object.freeze({
  sq: Object.freeze([]),
  pp: Object.freeze([]),
  kn: Object.freeze([]),
});

/** "p:4" for the primary card of slot 4, "s:4:0" for its first stacked card. */
export function cardLinkKey(slotIndex: number, stackIndex: number | null): string {
  return stackIndex === null ? `p:${slotIndex}` : `s:${slotIndex}:${stackIndex}`;
}

interface Anchoring {
  start: number | null | undefined;
  startStack: number | null | undefined;
  end: number | null | undefined;
  endStack: number | null | undefined;
  steps: readonly number[] | null | undefined;
  stepStacks: readonly (number | null)[] | null | undefined;
}

const orNull = <T>(value: T | null | undefined): T | null => value ?? null;

// With a uid the card is found by identity alone. Without one, each anchor
// is compared with its own slot and its own stack position: a stacked end
// or middle step must not be shown on the slot's primary card just because
// the start anchor happens to be a primary card.
function anchorsMatch(
  item: ArcAnchors,
  anchoring: Anchoring,
  cardUid: string | null | undefined,
  slotIndex: number | null,
  stackIndex: number | null,
): boolean {
  if (cardUid) {
    return item.cardUid === cardUid || item.endCardUid === cardUid || (item.stageCardUids ?? []).includes(cardUid);
  }
  if (slotIndex === null) return false;
  const at = (slot: number | null | undefined, stack: number | null | undefined) =>
    slot === slotIndex && orNull(stack) === stackIndex;
  if (at(anchoring.start, anchoring.startStack) || at(anchoring.end, anchoring.endStack)) return true;
  const stepStacks = anchoring.stepStacks ?? [];
  return (anchoring.steps ?? []).some((slot, n) => at(slot, stepStacks[n]));
}

export function storyQuestionMatchesCard(
  item: StoryQuestionAnchors,
  cardUid: string | null | undefined,
  slotIndex: number | null,
  stackIndex: number | null,
): boolean {
  return anchorsMatch(
    item,
    {
      start: item.raisedAt,
      startStack: item.stackIdx,
      end: item.answeredAt,
      endStack: item.answeredStackIdx,
      steps: item.stages,
      stepStacks: item.stageStacks,
    },
    cardUid,
    slotIndex,
    stackIndex,
  );
}

export function plantPayoffMatchesCard(
  item: PlantPayoffAnchors,
  cardUid: string | null | undefined,
  slotIndex: number | null,
  stackIndex: number | null,
): boolean {
  return anchorsMatch(
    item,
    {
      start: item.plantedAt,
      startStack: item.stackIdx,
      end: item.payoffAt,
      endStack: item.payoffStackIdx,
      steps: item.appearances,
      stepStacks: item.appearanceStacks,
    },
    cardUid,
    slotIndex,
    stackIndex,
  );
}

export function knowledgeItemMatchesCard(
  item: KnowledgeItemAnchors,
  cardUid: string | null | undefined,
  slotIndex: number | null,
  stackIndex: number | null,
): boolean {
  return anchorsMatch(
    item,
    {
      start: item.raisedAt,
      startStack: item.stackIdx,
      end: item.resolvedAt,
      endStack: item.resolvedStackIdx,
      steps: item.stages,
      stepStacks: item.stageStacks,
    },
    cardUid,
    slotIndex,
    stackIndex,
  );
}

export function charNamesInclude(
  item: Pick<ArcAnchors, "charNames">,
  first: string | null | undefined,
  second: string | null | undefined,
): boolean {
  const names = item.charNames ?? [];
  return [first, second].some((name) => typeof name === "string" && name !== "" && names.includes(name));
}

/** The card whose links are wanted: its uid, place, and for a primary card its title and POV character. */
export interface LinkedCard {
  uid: string | null | undefined;
  slotIndex: number;
  stackIndex: number | null;
  title?: string | null;
  povChar?: string | null;
}

export interface ArcItemLists<SQ, PP, KN> {
  storyQuestions: readonly SQ[];
  plantPayoffs: readonly PP[];
  knowledgeItems: readonly KN[];
}

/**
 * The links of one card. A primary card also lists the questions and
 * plants that name its title or POV character; stacked cards and knowledge
 * items go by anchors alone. Each list keeps the order of the project's list.
 */
export function cardLinksFor<
  SQ extends StoryQuestionAnchors,
  PP extends PlantPayoffAnchors,
  KN extends KnowledgeItemAnchors,
>(lists: ArcItemLists<SQ, PP, KN>, card: LinkedCard): CardLinks<SQ, PP, KN> {
  const { uid, slotIndex, stackIndex } = card;
  const byName = (item: ArcAnchors) => stackIndex === null && charNamesInclude(item, card.title, card.povChar);
  return {
    sq: lists.storyQuestions.filter(
      (item) => storyQuestionMatchesCard(item, uid, slotIndex, stackIndex) || byName(item),
    ),
    pp: lists.plantPayoffs.filter((item) => plantPayoffMatchesCard(item, uid, slotIndex, stackIndex) || byName(item)),
    kn: lists.knowledgeItems.filter((item) => knowledgeItemMatchesCard(item, uid, slotIndex, stackIndex)),
  };
}
