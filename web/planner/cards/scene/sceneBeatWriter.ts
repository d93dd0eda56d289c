// What a scene card asks the beat writer to open.

import type { BeatWriterRequest } from "../../board/beatWriterRequest";
import { switchCardMode } from "../cardMode";
import { encodeTimeCraftNote, parseTimeCraftNote } from "../../records/codecs/timeCraftNote";
import { readCardMode } from "../../records/codecs/writingStages";
import { readScenePurpose } from "../../records/codecs/scenePurpose";
import { sceneKind } from "./cardKinds";
import { slotOf, type CardMotivationEntry, type HostProps, type MotivationsByCharacter, type SceneCardProps } from "./sceneCardProps";

export type SceneBeatWriterRequest = BeatWriterRequest<CardMotivationEntry> & { stackIdx: number };

function hasEntries(motivations: MotivationsByCharacter | null | undefined): motivations is MotivationsByCharacter {
  return !!motivations && Object.values(motivations).some((list) => Array.isArray(list) && list.length > 0);
}

/** The slot's motivations, else the profile entries of its characters; `null` without characters. */
export function slotMotivationsFor(props: SceneCardProps): MotivationsByCharacter | null {
  if (hasEntries(props.charMotivations)) return props.charMotivations;
  const chars = props.chars ?? [];
  if (chars.length === 0) return null;
  const entriesOf = (name: string) => (props.charProfiles && Object.hasOwn(props.charProfiles, name) ? props.charProfiles[name] : null);
  return Object.fromEntries(
    chars.flatMap((name) => {
      const entries = entriesOf(name);
      return Array.isArray(entries) && entries.length > 0 ? [[name, entries as CardMotivationEntry[]]] : [];
    }),
  );
}

/**
 * The request for the card as it is now. Its callbacks read the card's
 * latest properties when the writer calls them, so an edit made there lands
 * on the page's current state.
 */
export function sceneBeatWriterRequest(host: HostProps, openNotes: boolean): SceneBeatWriterRequest {
  const props = host();
  const kind = sceneKind(props.slot);
  const shared = {
    techName: props.slot?.name ?? null,
    techId: props.slot?.id ?? null,
    slotIdx: slotOf(props),
    stackIdx: -1,
    cardUid: props.slot?.uid ?? null,
    cardMode: readCardMode(props.cardMode),
    onCardModeChange: (mode: "writing" | "research") =>
      switchCardMode(mode, host().status, host().onCardModeChange, host().onSetStatus),
    actLabel: props.actTag ?? null,
    chapterTag: props.chapterTag ?? null,
    chars: [...(props.chars ?? [])],
    location: props.location ?? null,
    allChars: [...(props.allChars ?? [])],
    onTitleChange: (title: string) => host().onTitleChange?.(title),
    onActTagChange: (act: string | null) => host().onActTagChange?.(act),
    onChapterTagChange: (name: string | null) => host().onChapterTagChange?.(name),
    onCharsChange: (chars: string[]) => host().onCharsChange?.(chars),
    onLocationChange: (location: string | null) => host().onLocationChange?.(location),
    wordCountTarget: props.wordCount ?? null,
    onWordCountTargetChange: (target: number | null) => host().onWordCountChange?.(target),
    actZones: [...(props.actZones ?? [])],
    allChapterNames: [...(props.allChapterNames ?? [])],
    usedChapterTagNames: [...(props.usedChapterTagNames?.() ?? [])],
    chapterColorMap: { ...(props.chapterColorMap ?? {}) },
    allLocationNames: [...(props.allLocationNames ?? [])],
    openNotes,
  };

  if (kind === "timeCraft") {
    const timeCraft = parseTimeCraftNote(props.note);
    return {
      ...shared,
      note: timeCraft.notes,
      onNoteChange: (notes: string) => {
        const current = parseTimeCraftNote(host().note);
        host().onNoteChange?.(encodeTimeCraftNote(current.subType, current.dateFrom, current.dateTo, notes));
      },
      synopsis: null,
      title: props.title || timeCraft.subType,
      purpose: null,
      slotMotivations: null,
    };
  }

  return {
    ...shared,
    note: props.note ?? null,
    onNoteChange: (note: string) => host().onNoteChange?.(note),
    synopsis: props.synopsis ?? null,
    onSynopsisChange: props.onSynopsisChange ? (synopsis: string) => host().onSynopsisChange?.(synopsis) : undefined,
    title: props.title || props.slot?.name || "Scene Notes",
    purpose: readScenePurpose(props.purpose),
    onPurposeChange: (purpose) => host().onPurposeChange?.(purpose),
    slotMotivations: slotMotivationsFor(props),
    onMotivationsChange: (motivations) => host().onCharMotivationsChange?.(motivations),
  };
}
