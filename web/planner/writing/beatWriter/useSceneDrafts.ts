// The writer's own copies of the beat's purpose and motivations. A purpose
// edit goes to the beat 500 ms after the last change; a move to another beat,
// closing and every save send a waiting edit first, always to the beat it
// was typed on.

import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { readScenePurpose, type ScenePurpose, type ScenePurposeField } from "../../records/codecs/scenePurpose";
import { newMotivationEntry, type MotivationEntry } from "../../records/motivationTypes";
import type { BeatWriterRequest } from "../../board/beatWriterRequest";
import { registerBeatWriterFlush } from "../../store/beatWriterFlush";

const purposeDelayMs = 500;

type Motivations = Record<string, MotivationEntry[]>;

function motivationsOf(request: BeatWriterRequest | null): Motivations {
  const stored = request?.slotMotivations;
  if (!stored || typeof stored !== "object") return {};
  return Object.fromEntries(
    Object.entries(stored).flatMap(([name, list]) => (Array.isArray(list) ? [[name, [...(list as MotivationEntry[])]]] : [])),
  );
}

export function hasSceneContext(request: BeatWriterRequest | null): boolean {
  const purpose = readScenePurpose(request?.purpose);
  return Object.values(purpose).some((v) => v !== null) || Object.values(motivationsOf(request)).some((list) => list.length > 0);
}

/** `key` names the beat in the editor, null while closed. */
export function useSceneDrafts(request: BeatWriterRequest | null, key: string | null) {
  const [purpose, setPurpose] = useState<ScenePurpose>(() => readScenePurpose(request?.purpose));
  const [motivations, setMotivations] = useState<Motivations>(() => motivationsOf(request));
  const current = useRef(request);
  current.current = request;
  const pending = useRef<{ request: BeatWriterRequest; purpose: ScenePurpose } | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const motivationsNow = useRef(motivations);

  const flush = useCallback(() => {
    if (timer.current) clearTimeout(timer.current);
    timer.current = null;
    const waiting = pending.current;
    pending.current = null;
    waiting?.request.onPurposeChange?.(waiting.purpose);
  }, []);

  useLayoutEffect(() => {
    flush();
    const loaded = motivationsOf(current.current);
    setPurpose(readScenePurpose(current.current?.purpose));
    setMotivations(loaded);
    motivationsNow.current = loaded;
  }, [key, flush]);

  useEffect(() => {
    if (!key) return;
    return registerBeatWriterFlush(flush);
  }, [key, flush]);
  useEffect(() => flush, [flush]);

  const updatePurpose = (field: ScenePurposeField, text: string | null) => {
    const typedOn = current.current;
    if (!typedOn) return;
    const next = { ...(pending.current?.request === typedOn ? pending.current.purpose : purpose), [field]: text };
    setPurpose(next);
    if (pending.current && pending.current.request !== typedOn) flush();
    pending.current = { request: typedOn, purpose: next };
    if (timer.current) clearTimeout(timer.current);
    timer.current = setTimeout(flush, purposeDelayMs);
  };

  const changeMotivations = (next: Motivations) => {
    motivationsNow.current = next;
    setMotivations(next);
    current.current?.onMotivationsChange?.(next);
  };
  const addMotivation = (character: string, type: string, text: string) => {
    const entry = newMotivationEntry(type, text);
    if (!entry) return;
    const have = Object.hasOwn(motivationsNow.current, character) ? motivationsNow.current[character] : [];
    changeMotivations({ ...motivationsNow.current, [character]: [...have, entry] });
  };
  const removeMotivation = (character: string, id: string) => {
    if (!Object.hasOwn(motivationsNow.current, character)) return;
    changeMotivations({ ...motivationsNow.current, [character]: motivationsNow.current[character].filter((e) => e.id !== id) });
  };

  return { purpose, updatePurpose, motivations, addMotivation, removeMotivation, flush };
}
