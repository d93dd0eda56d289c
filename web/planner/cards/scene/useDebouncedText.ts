import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { addPendingEdit, removePendingEdit } from "../../store/pendingCardEdits";

const editDelayMs = 400;
/**
 * While the writer types on without a pause, the waiting edit still goes out
 * this long after its first keystroke: what reaches the page is stored, and
 * what waits here is lost if the program ends uncleanly. Each edit that goes
 * out redraws the page, and keys typed meanwhile wait for it, so in unbroken
 * typing it goes out only now and then, yet soon enough that an unclean
 * end loses at most a second.
 */
const editMostDelayMs = 700;

type Send = (text: string) => void;

interface Pending {
  text: string;
  /** When the first keystroke of this edit was typed. */
  since: number;
  /** The card the text was typed on. */
  cardKey: string;
  /** The callback as it was when the text was typed. */
  sendAsTyped: Send | undefined;
}

/**
 * A local copy of a text property whose edits are sent 400 ms after the
 * last keystroke, and during unbroken typing 700 ms after the first one not
 * yet sent. A waiting edit is delivered early on blur (call `flush`),
 * on unmount, when the slot moves, when the page asks
 * (`flushPendingCardEdits`), and before the field shows another card: then
 * it goes out through the callback of the card it was typed on, never to
 * the card now shown.
 *
 * `currentSend` returns the card's callback as the page last gave it;
 * `slotKey` names the slot and `cardKey` the card shown.
 */
export function useDebouncedText(
  value: string,
  currentSend: () => Send | undefined,
  slotKey: string,
  cardKey: string,
) {
  const [local, setLocal] = useState(value);
  const pending = useRef<Pending | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const resolve = useRef(currentSend);
  resolve.current = currentSend;

  const deliver = useRef((asTyped: boolean) => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
    const edit = pending.current;
    pending.current = null;
    removePendingEdit(flush);
    if (edit) (asTyped ? edit.sendAsTyped : resolve.current())?.(edit.text);
  }).current;
  // One stable function per field for the page's list of waiting edits.
  const flush = useRef(() => deliver(false)).current;

  const edit = useCallback(
    (text: string) => {
      setLocal(text);
      const now = Date.now();
      const since = pending.current?.since ?? now;
      pending.current = { text, since, cardKey, sendAsTyped: pending.current?.sendAsTyped ?? resolve.current() };
      if (timer.current !== null) clearTimeout(timer.current);
      timer.current = setTimeout(flush, Math.max(0, Math.min(editDelayMs, since + editMostDelayMs - now)));
      addPendingEdit(flush);
    },
    [cardKey, flush],
  );

  // Runs before the page sees the new slot: the same card in another slot
  // delivers through its current callback; a different card in this field
  // delivers its predecessor's edit to the predecessor.
  useLayoutEffect(() => {
    const waiting = pending.current;
    if (waiting) deliver(waiting.cardKey !== cardKey);
  }, [slotKey, cardKey, deliver]);

  // The copy follows the property, but never over an edit still waiting.
  useEffect(() => {
    if (!pending.current) setLocal(value);
  }, [value, cardKey]);

  useEffect(() => () => deliver(false), [deliver]);

  return { local, edit, flush };
}
