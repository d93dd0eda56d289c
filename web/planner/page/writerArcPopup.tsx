// The question and plant popups of the writer's card, opened over the beat
// writer by the Scene Context panel's "↗": the same popups the card itself
// offers, in its scene-card or stack-card form, beside the pressed button.

import { useEffect, useState } from "react";
import { cardUidToPos } from "../store/cardUids";
import { ArcPopup, type ArcPopupCallbacks } from "../cards/arcPopups/ArcPopup";
import type { PopupCard } from "../cards/arcPopups/arcPopupModel";
import type { ArcPopupKind, ArcPopupState } from "../cards/scene/arcPopupState";
import type { PlannerStoreHandle } from "../store/plannerStore";
import type { BeatWriterRequest } from "../board/beatWriterRequest";
import { markerOpenAttribute } from "../writing/sceneContext/SceneContextPanel";
import { createArcCommands } from "../develop/slots/cardCommands";

const centre = () => {
  const top = window.innerHeight / 3;
  const left = window.innerWidth / 2;
  return { top, right: left, bottom: top, left };
};

/** The pressed "↗" of the item, else a place in the middle of the window. */
function anchorOf(kind: ArcPopupKind, id: string): ArcPopupState["anchor"] {
  const button = document.querySelector(`[${markerOpenAttribute}="${kind}:${CSS.escape(id)}"]`);
  if (!button) return centre();
  const { top, right, bottom, left } = button.getBoundingClientRect();
  return { top, right, bottom, left };
}

/** The writer's card as the popups see it: where its uid is now, with its title, POV and cast. */
function popupCard(store: PlannerStoreHandle, request: BeatWriterRequest): PopupCard {
  const { board } = store.get();
  const uid = request.cardUid ?? null;
  const now = uid ? cardUidToPos(board).get(uid) : undefined;
  const slot = now ? now.slotIdx : request.slotIdx;
  const stack = now ? (now.stackIdx ?? -1) : (request.stackIdx ?? -1);
  const povChar = stack < 0 ? board.slotPovChars[slot] : board.stackPovChars[slot]?.[stack];
  return {
    uid,
    slotIndex: slot,
    stackIndex: stack < 0 ? null : stack,
    title: request.title ?? null,
    povChar: povChar ?? null,
    chars: request.chars ?? [],
    location: request.location ?? null,
  };
}

export function useWriterArcPopups(store: PlannerStoreHandle, request: BeatWriterRequest | null) {
  const [popup, setPopup] = useState<ArcPopupState | null>(null);
  const [arc] = useState(() => createArcCommands(store));
  const [open] = useState(() => ({
    sq: (id: string) => setPopup({ kind: "sq", anchor: anchorOf("sq", id) }),
    pp: (id: string) => setPopup({ kind: "pp", anchor: anchorOf("pp", id) }),
  }));
  const callbacks: ArcPopupCallbacks = {
    onAddStoryQuestion: arc.addStoryQuestion,
    onLinkStoryQuestion: arc.linkStoryQuestion,
    onToggleStageQuestion: arc.toggleStageQuestion,
    onAddPlantPayoff: arc.addPlantPayoff,
    onLinkPlantPayoff: arc.linkPlantPayoff,
    onToggleAppearance: arc.toggleAppearance,
  };
  useEffect(() => {
    if (!request) setPopup(null);
  }, [request]);
  // Escape closes the popup before the writer behind it; the popup's own fields answer it themselves.
  useEffect(() => {
    if (!popup) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || event.defaultPrevented) return;
      if (event.target instanceof HTMLInputElement && event.target.closest("[data-sq-popup], [data-pp-popup]")) return;
      event.preventDefault();
      setPopup(null);
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [popup]);
  const card = request && popupCard(store, request);
  const element =
    popup && card ? (
      <ArcPopup
        key={`${popup.kind}:${card.slotIndex}:${card.stackIndex}`}
        popup={popup}
        form={card.stackIndex === null ? "scene" : "stack"}
        card={card}
        lists={() => ({ questions: arc.getAllStoryQuestions(), plants: arc.getAllPlantPayoffs() })}
        callbacks={() => callbacks}
        onClose={() => setPopup(null)}
      />
    ) : null;
  return { onOpenSqPopup: open.sq, onOpenPpPopup: open.pp, element };
}
