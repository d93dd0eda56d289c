// Focus mode's toolbar: hidden 3 seconds after focus is switched on; the
// pointer in the top 80 px shows it again and restarts the wait.

import { useCallback, useEffect, useRef, useState, type MouseEvent } from "react";

const hideAfterMs = 3000;
const showZonePx = 80;

export function useFocusToolbar(focus: boolean) {
  const [hidden, setHidden] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const scheduleHide = useCallback(() => {
    if (timer.current) clearTimeout(timer.current);
    timer.current = setTimeout(() => setHidden(true), hideAfterMs);
  }, []);
  useEffect(() => {
    setHidden(false);
    if (focus) scheduleHide();
    return () => {
      if (timer.current) clearTimeout(timer.current);
    };
  }, [focus, scheduleHide]);
  const onPointerMove = (event: MouseEvent) => {
    if (!focus || event.clientY > showZonePx) return;
    setHidden(false);
    scheduleHide();
  };
  return { hidden: focus && hidden, onPointerMove };
}
