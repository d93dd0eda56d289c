// The constellation's detail panel along the left edge: the way back, the
// hop count, the cluster arrows, the selected technique with its powers,
// pacing and load, "Open full card →" and its connections.

import { starColor, hopText } from "./constellationGraph";
import { loadColors, pacingChips, type TechniqueDetail } from "./techniqueDetail";

export interface DetailPanelProps {
  detail: TechniqueDetail | null;
  hops: number;
  /** The position in the cluster and its size, when the cluster has two or more. */
  clusterPlace: { index: number; count: number } | null;
  onBack: () => void;
  onClose: () => void;
  onCluster: (step: 1 | -1) => void;
  onOpenCard: () => void;
  onConnection: (id: number) => void;
}

const powers = [
  ["Suspense", "#ef4444", "powerSuspense"],
  ["Empathy", "#a855f7", "powerEmpathy"],
  ["Logic", "#3b82f6", "powerLogic"],
] as const;

export function DetailPanel(props: DetailPanelProps) {
  const { detail } = props;
  const color = detail ? starColor(detail.lensColor) : "#94a3b8";
  const pacing = detail ? pacingChips[detail.pacingDelta] : undefined;
  const load = detail ? loadColors[detail.cognitiveLoad] : undefined;
  return (
    <aside data-detail-panel className="absolute inset-y-0 left-0 z-20 flex w-[320px] flex-col gap-3 overflow-y-auto p-4 text-slate-200" style={{ background: "rgb(27,37,55)", backdropFilter: "blur(16px)" }}>
      <div className="flex items-center gap-2 text-xs">
        {props.hops > 0 ? (
          <button type="button" className="font-semibold text-sky-300" onClick={props.onBack}>
            ← Back
          </button>
        ) : (
          <span className="font-semibold uppercase tracking-wide text-slate-400">Detail</span>
        )}
        {props.hops > 0 && <span className="text-slate-400">{hopText(props.hops)}</span>}
        <span className="flex-1" />
        {props.clusterPlace && (
          <>
            <button type="button" title="Previous in cluster" aria-label="Previous in cluster" onClick={() => props.onCluster(-1)}>
              ‹
            </button>
            <span data-cluster-place>{`${props.clusterPlace.index}/${props.clusterPlace.count}`}</span>
            <button type="button" title="Next in cluster" aria-label="Next in cluster" onClick={() => props.onCluster(1)}>
              ›
            </button>
          </>
        )}
        <button type="button" aria-label="Close panel" className="h-5 w-5 rounded-full bg-red-500 text-[10px] text-white" onClick={props.onClose}>
          ✕
        </button>
      </div>
      {detail === null ? (
        <p className="text-sm text-slate-400">Loading…</p>
      ) : (
        <>
          <div className="flex items-center gap-2 text-xs">
            <span className="text-slate-400">{detail.techniqueNumber}</span>
            <span className="rounded-full px-2 py-0.5" style={{ background: color + "28", color }}>
              {detail.categoryName}
            </span>
          </div>
          <h2 className="text-lg font-bold text-white">{detail.name}</h2>
          {powers.map(([label, dotColor, field]) => {
            const value = detail[field];
            if (value === null) return null;
            return (
              <div key={label} className="flex items-center gap-2 text-xs">
                <span className="w-16 text-slate-400">{label}</span>
                {[1, 2, 3, 4, 5].map((i) => (
                  <span key={i} className="h-2 w-2 rounded-full" style={{ background: i <= value ? dotColor : "#e2e8f0" }} />
                ))}
              </div>
            );
          })}
          <div className="flex flex-wrap gap-2 text-xs">
            {pacing && (
              <span className="rounded-full px-2 py-0.5" style={{ color: pacing.color, background: pacing.color + "22" }}>
                {pacing.label}
              </span>
            )}
            {load && (
              <span className="rounded-full px-2 py-0.5" style={{ color: load, background: load + "22" }}>
                {`${detail.cognitiveLoad} Load`}
              </span>
            )}
          </div>
          <p className="line-clamp-5 border-l-2 pl-3 text-sm text-slate-300" style={{ borderColor: color }}>
            {detail.definition}
          </p>
          <button
            type="button"
            className="rounded-md px-3 py-2 text-sm font-semibold text-white"
            style={{ background: /^#[0-9a-f]{6}$/i.test(detail.lensColor) ? detail.lensColor : "#1e3a5f" }}
            onClick={props.onOpenCard}
          >
            Open full card →
          </button>
          <h3 className="mt-2 text-xs font-semibold uppercase tracking-wide text-slate-400">{`Connections (${detail.relatedTechniques.length})`}</h3>
          <ul className="flex flex-col gap-1">
            {detail.relatedTechniques.map((r) => (
              <li key={r.id}>
                <button type="button" className="flex w-full items-center gap-2 rounded px-1 py-0.5 text-left text-sm hover:bg-white/10" onClick={() => props.onConnection(r.id)}>
                  <span className="h-2 w-2 rounded-full" style={{ background: color }} />
                  <span className="flex-1 truncate">{r.name}</span>
                  <span className="text-xs text-slate-500">{r.techniqueNumber}</span>
                </button>
              </li>
            ))}
          </ul>
        </>
      )}
    </aside>
  );
}
