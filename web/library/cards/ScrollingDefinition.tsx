// A tile's definition in a clipped area. A text taller than its area slides
// up while the pointer rests on the tile (or after a 400 ms touch press)
// and back when it leaves.

import { useLayoutEffect, useRef, useState, type ReactNode } from "react";

interface Slide {
  distance: number;
  seconds: number;
}

/** The slide for a text `overflow` pixels taller than its area; none within 4 pixels. */
export function slideFor(overflow: number): Slide | null {
  return overflow > 4 ? { distance: overflow, seconds: Math.max(2, Math.min(overflow / 50, 9)) } : null;
}

export function useDefinitionScroll() {
  const area = useRef<HTMLDivElement>(null);
  const text = useRef<HTMLDivElement>(null);
  const [slide, setSlide] = useState<Slide | null>(null);
  const [sliding, setSliding] = useState(false);
  const [taller, setTaller] = useState(false);
  useLayoutEffect(() => setTaller(slideFor((text.current?.scrollHeight ?? 0) - (area.current?.clientHeight ?? 0)) !== null), []);
  const press = useRef<{ timer: number | null; started: boolean }>({ timer: null, started: false });
  const start = () => {
    const overflow = (text.current?.scrollHeight ?? 0) - (area.current?.clientHeight ?? 0);
    const next = slideFor(overflow);
    setSlide(next);
    setSliding(next !== null);
  };
  const stop = () => setSliding(false);
  const handlers = {
    onPointerEnter: (event: React.PointerEvent) => event.pointerType !== "touch" && start(),
    onPointerLeave: (event: React.PointerEvent) => event.pointerType !== "touch" && stop(),
    onTouchStart: () => {
      press.current.started = false;
      press.current.timer = window.setTimeout(() => {
        press.current.timer = null;
        press.current.started = true;
        start();
      }, 400);
    },
    onTouchMove: () => {
      if (press.current.timer !== null) window.clearTimeout(press.current.timer);
      press.current.timer = null;
    },
    onTouchEnd: (event: React.TouchEvent) => {
      if (press.current.timer !== null) window.clearTimeout(press.current.timer);
      press.current.timer = null;
      // A press that slid the text is not a tap.
      if (press.current.started) {
        event.preventDefault();
        press.current.started = false;
        stop();
      }
    },
  };
  const view = (children: ReactNode, className = "") => (
    <div
      ref={area}
      className={`relative min-h-0 flex-1 overflow-hidden ${className}`}
      data-definition-area
      style={{ maskImage: sliding ? "linear-gradient(transparent, black 12%, black 88%, transparent)" : taller ? "linear-gradient(black 75%, transparent)" : undefined }}
    >
      <div
        ref={text}
        data-definition-text
        data-sliding={sliding || undefined}
        style={{
          transform: sliding && slide ? `translateY(-${slide.distance}px)` : "translateY(0)",
          transition: `transform ${sliding && slide ? `${slide.seconds}s linear` : "0.6s ease"}`,
        }}
      >
        {children}
      </div>
    </div>
  );
  return { handlers, view };
}
