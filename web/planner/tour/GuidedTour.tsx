// The guided tour: one step at a time, the window darkened around the page
// element the step points at, and a card with the step's text and the way
// on. The element is measured on every frame while a step is shown, so the
// spotlight follows it when the window or the page moves.

import { useEffect, useState } from "react";
import { createPortal } from "react-dom";
import { spotlight, tourCardPosition, tourCardWidth, type Box } from "./tourLayout";
import { foldedTarget, tourSteps } from "./tourSteps";

export interface GuidedTourProps {
  open: boolean;
  onClose: () => void;
  onFinish?: () => void;
}

const veil = "rgba(10,14,26,0.65)";
// Twelve stars around the spotlight: above, right, below and left of it.
const starSpots = [
  [0.15, 0], [0.5, 0], [0.85, 0], [1, 0.2], [1, 0.5], [1, 0.8], [0.85, 1], [0.5, 1], [0.15, 1], [0, 0.8], [0, 0.5], [0, 0.2],
] as const;

/** The step's element, or the one its element is folded into. */
function targetElement(target: string | undefined): Element | null {
  if (!target) return null;
  return document.querySelector(target) ?? document.querySelector(foldedTarget(target));
}

function measure(target: string | undefined, pad: number | undefined): Box | null {
  const element = targetElement(target);
  if (!element) return null;
  const r = element.getBoundingClientRect();
  return spotlight({ top: r.top, left: r.left, right: r.right, bottom: r.bottom }, pad);
}

const sameBox = (a: Box | null, b: Box | null) =>
  a === b || (!!a && !!b && a.top === b.top && a.left === b.left && a.right === b.right && a.bottom === b.bottom);

export function GuidedTour({ open, onClose, onFinish }: GuidedTourProps) {
  const [index, setIndex] = useState(0);
  const [rect, setRect] = useState<Box | null>(null);
  const [size, setSize] = useState({ w: window.innerWidth, h: window.innerHeight });
  const step = tourSteps[index];
  const last = index === tourSteps.length - 1;

  useEffect(() => {
    if (open) setIndex(0);
  }, [open]);

  useEffect(() => {
    if (!open) return;
    if (step.scrollToTop) window.scrollTo({ top: 0, behavior: "smooth" });
    else targetElement(step.target)?.scrollIntoView({ behavior: "smooth", block: "center", inline: "center" });
    let frame = 0;
    const follow = () => {
      const next = measure(step.target, step.pad);
      setRect((current) => (sameBox(current, next) ? current : next));
      setSize((current) => (current.w === window.innerWidth && current.h === window.innerHeight ? current : { w: window.innerWidth, h: window.innerHeight }));
      frame = requestAnimationFrame(follow);
    };
    follow();
    return () => cancelAnimationFrame(frame);
  }, [open, step]);

  useEffect(() => {
    if (!open) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") onClose();
      else if (event.key === "ArrowRight") setIndex((i) => Math.min(i + 1, tourSteps.length - 1));
      else if (event.key === "ArrowLeft") setIndex((i) => Math.max(i - 1, 0));
      else return;
      event.preventDefault();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [open, onClose]);

  if (!open) return null;
  const centred = !rect || step.placement === "center";
  const card = tourCardPosition(step.placement, centred ? null : rect, size.w, size.h);
  const finish = () => (onFinish ? onFinish() : onClose());

  return createPortal(
    <div data-guided-tour data-step={step.id} className="fixed inset-0 z-[2000]">
      {centred ? (
        <div data-tour-veil className="absolute inset-0" style={{ background: veil }} onClick={onClose} />
      ) : (
        <svg data-tour-veil className="pointer-events-none absolute inset-0" width={size.w} height={size.h}>
          <defs>
            <mask id="tour-hole">
              <rect width={size.w} height={size.h} fill="white" />
              <rect x={rect.left} y={rect.top} width={rect.right - rect.left} height={rect.bottom - rect.top} rx={10} fill="black" />
            </mask>
          </defs>
          <rect width={size.w} height={size.h} fill={veil} mask="url(#tour-hole)" />
          <rect
            data-tour-spotlight
            x={rect.left}
            y={rect.top}
            width={rect.right - rect.left}
            height={rect.bottom - rect.top}
            rx={10}
            fill="none"
            stroke="rgba(255,255,255,0.3)"
          />
          {starSpots.map(([fx, fy], i) => {
            const x = rect.left + fx * (rect.right - rect.left) + (fx === 0 ? -14 : fx === 1 ? 14 : 0);
            const y = rect.top + fy * (rect.bottom - rect.top) + (fy === 0 ? -14 : fy === 1 ? 14 : 0);
            return (
              <path
                key={i}
                className="tour-star"
                d={`M${x} ${y - 5} L${x + 1.4} ${y - 1.4} L${x + 5} ${y} L${x + 1.4} ${y + 1.4} L${x} ${y + 5} L${x - 1.4} ${y + 1.4} L${x - 5} ${y} L${x - 1.4} ${y - 1.4} Z`}
                fill="#fbbf24"
                style={{ animation: "tour-twinkle 1.8s ease-in-out infinite", animationDelay: `${(i * 0.15).toFixed(2)}s` }}
              />
            );
          })}
        </svg>
      )}
      <div
        role="dialog"
        aria-label={step.title}
        className="absolute rounded-xl bg-white p-5 text-slate-800 shadow-2xl"
        style={{ top: card.top, left: card.left, width: tourCardWidth }}
      >
        <div className="mb-3 flex items-center gap-1" aria-hidden>
          {tourSteps.map((s, i) => (
            <span key={s.id} className="h-1.5 rounded-full" style={{ width: i === index ? 14 : 5, background: i === index ? "#365690" : "#cbd5e1" }} />
          ))}
        </div>
        <div className="text-xs text-slate-500">{`${index + 1} / ${tourSteps.length}`}</div>
        <h2 className="mt-1 text-lg font-semibold">{step.title}</h2>
        <p className="mt-2 text-sm leading-relaxed">{step.body}</p>
        <div className="mt-4 flex items-center gap-2">
          {!last && (
            <button type="button" className="text-sm text-slate-500 hover:underline" onClick={onClose}>
              Skip tour
            </button>
          )}
          <span className="flex-1" />
          {index > 0 && (
            <button type="button" className="rounded-md px-3 py-1.5 text-sm hover:bg-slate-100" onClick={() => setIndex(index - 1)}>
              Back
            </button>
          )}
          <button
            type="button"
            className="rounded-md px-4 py-1.5 text-sm font-medium text-white"
            style={{ background: "#365690" }}
            onClick={() => (last ? finish() : setIndex(index + 1))}
          >
            {last ? "Get Started" : "Next →"}
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}
