import type { HostProps } from "./sceneCardProps";
import { counted } from "../../text/counted";

export function StackStrip({ host, count, expanded, isOrphanLane }: { host: HostProps; count: number; expanded: boolean; isOrphanLane: boolean }) {
  return (
    <div className="relative z-10 mt-1 flex items-center gap-1.5 border-t border-current/10 pt-1 text-[9px]" data-stack-strip>
      <span className="font-semibold">
        ×{counted(count, "card")}
      </span>
      <span className="flex-1" />
      <button type="button" title="Open stack popup" className="underline" onClick={(event) => (event.stopPropagation(), host().onOpenStack?.())}>
        View
      </button>
      {!isOrphanLane && (
        <button
          type="button"
          title={expanded ? "Collapse inline view" : "Expand inline in track"}
          className="underline"
          onClick={(event) => (event.stopPropagation(), host().onInlineExpand?.(!expanded))}
        >
          {expanded ? "Collapse" : "Expand"}
        </button>
      )}
    </div>
  );
}
