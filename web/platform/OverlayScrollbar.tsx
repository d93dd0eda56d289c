import { useCallback, useEffect, useRef, useState, type MouseEvent as ReactMouseEvent } from "react";
import { DRAG_REGION_ID } from "./desktopWindow";
import { dragScrollTop, scrollbarGeometry, trackClickScrollTop, type PageMetrics } from "./scrollbarGeometry";

const HIDE_AFTER_MS = 1200;

function pageMetrics(): PageMetrics {
  return {
    windowHeight: window.innerHeight,
    documentHeight: document.documentElement.scrollHeight,
    scrollTop: window.scrollY,
    titleBarHeight: document.getElementById(DRAG_REGION_ID)?.getBoundingClientRect().height ?? 0,
  };
}

/** The page scrollbar of the desktop build, drawn over the page while it scrolls. */
export function OverlayScrollbar() {
  const [geometry, setGeometry] = useState(() => scrollbarGeometry(pageMetrics()));
  const [shown, setShown] = useState(false);
  const hideTimer = useRef<number | undefined>(undefined);

  const measure = useCallback(() => {
    const next = scrollbarGeometry(pageMetrics());
    setGeometry(next);
    setShown(next.scrollable);
  }, []);

  useEffect(() => {
    const onScroll = () => {
      measure();
      window.clearTimeout(hideTimer.current);
      hideTimer.current = window.setTimeout(() => setShown(false), HIDE_AFTER_MS);
    };
    measure();
    window.addEventListener("scroll", onScroll, { passive: true });
    window.addEventListener("resize", measure);
    return () => {
      window.removeEventListener("scroll", onScroll);
      window.removeEventListener("resize", measure);
      window.clearTimeout(hideTimer.current);
    };
  }, [measure]);

  const startDrag = (e: ReactMouseEvent) => {
    e.preventDefault();
    e.stopPropagation();
    const startY = e.clientY;
    const startScroll = window.scrollY;
    const onMove = (move: MouseEvent) =>
      window.scrollTo(0, dragScrollTop(pageMetrics(), startScroll, move.clientY - startY));
    const onUp = () => {
      window.removeEventListener("mousemove", onMove);
      window.removeEventListener("mouseup", onUp);
    };
    window.addEventListener("mousemove", onMove);
    window.addEventListener("mouseup", onUp);
  };

  const clickTrack = (e: ReactMouseEvent<HTMLDivElement>) => {
    if (e.target !== e.currentTarget) return;
    const offset = e.clientY - e.currentTarget.getBoundingClientRect().top;
    window.scrollTo({ top: trackClickScrollTop(pageMetrics(), offset), behavior: "smooth" });
  };

  const visible = shown && geometry.scrollable;
  return (
    <div
      data-overlay-scrollbar
      aria-hidden="true"
      onMouseDown={clickTrack}
      className="fixed right-0 bottom-0 z-[99997] w-1 transition-opacity duration-200"
      style={{
        top: geometry.trackTop,
        opacity: visible ? 1 : 0,
        pointerEvents: visible ? "auto" : "none",
      }}
    >
      <div
        onMouseDown={startDrag}
        className="absolute right-0 w-1 rounded-[2px] bg-[#c2540a]"
        style={{ top: geometry.thumbTop, height: geometry.thumbHeight }}
      />
    </div>
  );
}
