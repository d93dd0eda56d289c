import { useEffect, useRef, type RefObject } from "react";

/**
 * Calls `onOutside` for a mouse press outside every given element while
 * `active`. Presses inside an element carrying one of `insideMarkers` (data
 * attributes of popups drawn into the body) do not count as outside.
 */
export function useOutsidePress(
  refs: readonly RefObject<Element | null>[],
  active: boolean,
  onOutside: () => void,
  insideMarkers: readonly string[] = [],
): void {
  const latest = useRef({ refs, onOutside, insideMarkers });
  latest.current = { refs, onOutside, insideMarkers };
  useEffect(() => {
    if (!active) return;
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node | null;
      if (!target) return;
      const { refs: elements, onOutside: close, insideMarkers: markers } = latest.current;
      if (elements.some((ref) => ref.current?.contains(target))) return;
      const element = target instanceof Element ? target : target.parentElement;
      if (markers.some((marker) => element?.closest(`[${marker}]`))) return;
      close();
    };
    document.addEventListener("mousedown", onPress, true);
    return () => document.removeEventListener("mousedown", onPress, true);
  }, [active]);
}
