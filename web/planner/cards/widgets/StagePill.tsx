import { useRef, useState } from "react";
import { createPortal } from "react-dom";
import { switchCardMode } from "../cardMode";
import { readCardMode, researchStage, shownStage, writingStages, type CardMode } from "../../records/codecs/writingStages";
import { AnchoredMenu } from "./AnchoredMenu";
import { rectOf, type AnchorRect } from "./anchoredMenuPosition";

export interface StagePillProps {
  status: string | null | undefined;
  onSet: (stage: string | null) => void;
  variant?: "card" | "block";
  onDark?: boolean;
  isObsidian?: boolean;
  hideWhenEmpty?: boolean;
  dataTour?: string;
  cardMode?: CardMode | string | null;
  onSetMode?: (mode: CardMode) => void;
  bare?: boolean;
}

interface MenuEntry {
  key: string;
  label: string;
  color: string;
  current: boolean;
  choose: () => void;
}

export function StagePill({
  status,
  onSet,
  variant = "card",
  onDark,
  isObsidian,
  hideWhenEmpty,
  dataTour,
  cardMode,
  onSetMode,
  bare,
}: StagePillProps) {
  const [anchor, setAnchor] = useState<AnchorRect | null>(null);
  const button = useRef<HTMLButtonElement>(null);
  const dark = !!(onDark || isObsidian);
  const research = readCardMode(cardMode) === "research";
  const stage = shownStage(status, cardMode);
  const close = () => setAnchor(null);

  const setStage = (key: string | null) => {
    if (research) onSetMode?.("writing");
    onSet(key);
  };
  const entries: MenuEntry[] = [
    { key: "none", label: "None", color: "#94a3b8", current: stage === null, choose: () => setStage(null) },
    ...(onSetMode
      ? [
          {
            key: "research",
            label: researchStage.label,
            color: researchStage.color,
            current: research,
            choose: () => switchCardMode("research", status, onSetMode, onSet),
          },
        ]
      : []),
    ...writingStages.map((entry) => ({
      key: entry.key,
      label: entry.label,
      color: entry.color,
      current: !research && stage?.label === entry.label,
      choose: () => setStage(entry.key),
    })),
  ];

  const tone = stage ? (dark ? stage.color : stage.textColor) : undefined;
  const style =
    variant === "block"
      ? stage
        ? { background: `${stage.color}22`, color: tone, borderColor: "transparent" }
        : { borderStyle: "dashed" as const }
      : stage
        ? { color: tone, borderColor: bare ? "transparent" : `${tone}${dark ? "8c" : "59"}` }
        : bare
          ? { borderColor: "transparent" }
          : {};
  const hidden = hideWhenEmpty && !stage ? "opacity-0 group-hover:opacity-100 focus:opacity-100" : "";
  const shape =
    variant === "block"
      ? "rounded-full border px-1.5 py-px text-[9px] font-semibold"
      : "rounded border bg-transparent px-1 text-[9px] font-semibold uppercase tracking-wide";

  return (
    <>
      <button
        ref={button}
        type="button"
        title="Set stage"
        data-tour={dataTour}
        data-stage-pill={variant}
        className={`${shape} ${stage ? "" : "border-card-border text-muted"} ${hidden} cursor-pointer whitespace-nowrap`}
        style={style}
        onMouseDown={(event) => event.stopPropagation()}
        onClick={(event) => {
          event.stopPropagation();
          setAnchor(anchor ? null : rectOf(button.current!));
        }}
      >
        {stage ? (variant === "block" ? `${stage.glyph} ${stage.label}` : stage.label) : "Stage"}
      </button>
      {anchor &&
        createPortal(<div className="fixed inset-0 z-[999]" data-stage-layer onMouseDown={close} />, document.body)}
      {anchor && (
        <AnchoredMenu anchor={anchor} minWidth={126}>
          {entries.map((entry) => (
            <button
              key={entry.key}
              type="button"
              role="menuitem"
              className={`flex w-full items-center gap-2 px-3 py-1 text-left hover:bg-highlight ${entry.current ? "font-bold" : ""}`}
              onClick={(event) => {
                event.stopPropagation();
                close();
                entry.choose();
              }}
            >
              <span className="inline-block h-2 w-2 rounded-full" style={{ background: entry.color }} />
              <span className="flex-1">{entry.label}</span>
              {entry.current && <span>✓</span>}
            </button>
          ))}
        </AnchoredMenu>
      )}
    </>
  );
}
