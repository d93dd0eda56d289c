// The service's two card records as the library reads them: every field
// checked, missing or malformed ones left empty, so views never meet a value
// of the wrong kind.

import type { PsychCardSource, TechniqueSource } from "../../planner/records/cardRecord";
import { isRecord, textOf } from "../serviceJson";

interface RelatedTechnique {
  id: number;
  name: string;
  techniqueNumber: string;
}

export interface Technique extends TechniqueSource {
  techniqueNumber: string;
  categoryName: string;
  lensName: string;
  lensColor: string;
  storyStage: string;
  craftLens: string;
  difficultyTier: string;
  hookLine: string;
  definition: string;
  mechFlow: string;
  examples: string;
  whenToUse: string;
  whenItBreaks: string;
  antidote: string;
  pacingDelta: string;
  cognitiveLoad: string;
  powerSuspense: number | null;
  powerEmpathy: number | null;
  powerLogic: number | null;
  functionalQualities: string[];
  relatedTechniques: RelatedTechnique[];
}

export interface PsychCard extends PsychCardSource {
  cardNum: string;
  lensName: string;
  lensColor: string;
  level: string;
  intensity: string;
  subtitle: string;
  thinker: string;
  definition: string;
  psychChain: string;
  example: string;
  whenToUse: string[];
  whenNotToUse: string[];
  coreTension: string;
  behaviourUnderPressure: string;
  distortion: string[];
  layers: string;
  generatedBy: string[];
  generates: string[];
  powerLogic: number | null;
  powerEmpathy: number | null;
  powerSuspense: number | null;
}

/** An id that may enter a request path: a whole number of at least 1. */
export function isCardId(value: unknown): value is number {
  return typeof value === "number" && Number.isInteger(value) && value >= 1;
}

const numberOf = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : null);
const textsOf = (value: unknown) => (Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : []);

export function techniqueOf(doc: unknown): Technique | null {
  if (!isRecord(doc) || !isCardId(doc.id)) return null;
  const related = Array.isArray(doc.relatedTechniques) ? doc.relatedTechniques : [];
  return {
    id: doc.id,
    name: textOf(doc.name),
    techniqueNumber: textOf(doc.techniqueNumber),
    categoryName: textOf(doc.categoryName),
    lensName: textOf(doc.lensName),
    lensColor: textOf(doc.lensColor),
    storyStage: textOf(doc.storyStage),
    craftLens: textOf(doc.craftLens),
    difficultyTier: textOf(doc.difficultyTier),
    hookLine: textOf(doc.hookLine),
    definition: textOf(doc.definition),
    mechFlow: textOf(doc.mechFlow),
    examples: textOf(doc.examples),
    whenToUse: textOf(doc.whenToUse),
    whenItBreaks: textOf(doc.whenItBreaks),
    antidote: textOf(doc.antidote),
    pacingDelta: textOf(doc.pacingDelta),
    cognitiveLoad: textOf(doc.cognitiveLoad),
    powerSuspense: numberOf(doc.powerSuspense),
    powerEmpathy: numberOf(doc.powerEmpathy),
    powerLogic: numberOf(doc.powerLogic),
    functionalQualities: textsOf(doc.functionalQualities),
    relatedTechniques: related.flatMap((r) => (isRecord(r) && isCardId(r.id) ? [{ id: r.id, name: textOf(r.name), techniqueNumber: textOf(r.techniqueNumber) }] : [])),
  };
}

export function psychCardOf(doc: unknown): PsychCard | null {
  if (!isRecord(doc) || !isCardId(doc.id)) return null;
  return {
    id: doc.id,
    cardNum: textOf(doc.cardNum),
    lensName: textOf(doc.lensName),
    lensColor: textOf(doc.lensColor),
    level: textOf(doc.level),
    intensity: textOf(doc.intensity),
    title: textOf(doc.title),
    subtitle: textOf(doc.subtitle),
    thinker: textOf(doc.thinker),
    definition: textOf(doc.definition),
    psychChain: textOf(doc.psychChain),
    example: textOf(doc.example),
    whenToUse: textsOf(doc.whenToUse),
    whenNotToUse: textsOf(doc.whenNotToUse),
    coreTension: textOf(doc.coreTension),
    behaviourUnderPressure: textOf(doc.behaviourUnderPressure),
    distortion: textsOf(doc.distortion),
    layers: textOf(doc.layers),
    generatedBy: textsOf(doc.generatedBy),
    generates: textsOf(doc.generates),
    powerLogic: numberOf(doc.powerLogic),
    powerEmpathy: numberOf(doc.powerEmpathy),
    powerSuspense: numberOf(doc.powerSuspense),
  };
}

export const listOf = <T,>(list: unknown, read: (doc: unknown) => T | null): T[] =>
  (Array.isArray(list) ? list : []).map(read).filter((t): t is T => t !== null);
