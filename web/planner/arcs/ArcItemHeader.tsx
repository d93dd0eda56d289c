// The clickable line of one arc item in its panel: questions show their
// status button, text and type badge; plants and knowledge their type badge,
// name, closed or dropped mark and a chevron.

import { inkOf } from "../records/colors";
import { arcPanelTexts } from "./arcPanelTexts";
import { arcTypeColor, arcTypeOf, isClosedArcStatus, type ArcItem, type ArcKind } from "../records/arcRecords";

interface ArcItemHeaderProps {
  kind: ArcKind;
  item: ArcItem;
  isOpen: boolean;
  onToggle(): void;
  /** Questions only: the status button's cycle open → answered → dropped → open. */
  onCycleStatus(): void;
}

export const nextQuestionStatus = (status: string) => (status === "answered" ? "dropped" : status === "dropped" ? "open" : "answered");

export function ArcItemHeader({ kind, item, isOpen, onToggle, onCycleStatus }: ArcItemHeaderProps) {
  const dropped = item.status === "dropped";
  const typeColor = arcTypeColor(kind, item.type);
  const type = arcTypeOf(kind, item.type);
  const name = String((item as unknown as Record<string, unknown>)[arcPanelTexts[kind].textField] ?? "");
  const typeBadge = (
    <span className="shrink-0 rounded px-1 text-[9px] font-bold" style={{ color: inkOf(typeColor, "currentColor"), background: `${typeColor}26` }}>
      {type?.abbr ?? type?.label ?? item.type}
    </span>
  );
  const title = (
    <span className={`min-w-0 flex-1 truncate text-[12px] ${dropped ? "line-through opacity-50" : ""} ${name ? "" : "italic opacity-60"}`}>
      {name || "Untitled"}
    </span>
  );
  return (
    <div role="button" tabIndex={0} aria-expanded={isOpen} className="flex cursor-pointer items-center gap-1.5 px-2 py-1.5" onClick={onToggle}>
      {kind === "sq" ? (
        <>
          <button
            type="button"
            title="Cycle: open → answered → dropped"
            className="w-4 shrink-0 text-[12px]"
            style={item.status === "answered" ? { color: inkOf("#22c55e", "currentColor") } : undefined}
            onClick={(event) => {
              event.stopPropagation();
              onCycleStatus();
            }}
          >
            {item.status === "answered" ? "✓" : dropped ? "–" : "◌"}
          </button>
          {title}
          {typeBadge}
        </>
      ) : (
        <>
          {typeBadge}
          {title}
          {isClosedArcStatus(item.status) && !dropped && <span className="text-[11px] text-green-400">✓</span>}
          {dropped && <span className="text-[11px] opacity-60">–</span>}
          <span className="text-[9px] opacity-80" style={{ transform: isOpen ? "rotate(90deg)" : undefined, transition: "transform 120ms" }}>
            ▶
          </span>
        </>
      )}
    </div>
  );
}
