// The full card over the constellation: the technique in dark presentation
// in space mode, with previous and next through its cluster.

import { starColor } from "./constellationGraph";
import type { TechniqueDetail } from "./techniqueDetail";

export function TechniqueOverlay(props: { detail: TechniqueDetail; dark: boolean; onStep: ((step: 1 | -1) => void) | null; onClose: () => void }) {
  const { detail, dark } = props;
  const color = starColor(detail.lensColor);
  return (
    <div data-technique-overlay role="dialog" aria-label={detail.name} className="fixed inset-0 z-40 flex items-center justify-center bg-black/60" onClick={props.onClose}>
      <div
        className={`relative flex w-[min(560px,90vw)] flex-col gap-3 rounded-2xl p-6 shadow-2xl ${dark ? "bg-[#0f172a] text-slate-200" : "bg-white text-slate-800"}`}
        style={{ borderTop: `4px solid ${color}` }}
        onClick={(event) => event.stopPropagation()}
      >
        <div className="flex items-center gap-2 text-xs">
          <span className="opacity-70">{detail.techniqueNumber}</span>
          <span className="rounded-full px-2 py-0.5" style={{ background: color + "28", color }}>
            {detail.categoryName}
          </span>
          {detail.storyStage && <span className="opacity-70">{detail.storyStage}</span>}
          <span className="flex-1" />
          <button type="button" aria-label="Close" onClick={props.onClose}>
            ✕
          </button>
        </div>
        <h2 className="text-2xl font-bold">{detail.name}</h2>
        <p className="text-sm leading-relaxed opacity-90">{detail.definition}</p>
        {props.onStep && (
          <div className="flex justify-between text-sm">
            <button type="button" onClick={() => props.onStep?.(-1)}>
              ← Previous
            </button>
            <button type="button" onClick={() => props.onStep?.(1)}>
              Next →
            </button>
          </div>
        )}
      </div>
    </div>
  );
}
