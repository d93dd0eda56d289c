// A slim vertical card of the Glance view: scene label, stage, colour
// button, the title written downwards and a button into the beat writer.
// A click anywhere on it opens the beat writer too.

import { useState } from "react";
import { colorLabelColors, encodeColorLabel, readColorLabel } from "../records/codecs/colorLabels";
import { bookIconPath } from "../cards/scene/WriterButtons";
import { StagePill } from "../cards/widgets/StagePill";
import { isLightColor } from "../records/colors";

const darkSpine = "rgb(43,62,80)";

/** How a colour label draws a spine: its background, accent strip and text colour. Labels that are not `#rrggbb` draw nothing. */
export function spineColors(colorLabel: string | null | undefined, isObsidian: boolean): { background: string; strip: string | null; text: string } {
  const label = readColorLabel(colorLabel);
  const background = label?.mode === "fill" ? label.hex : isObsidian ? darkSpine : "#ffffff";
  const light = background === darkSpine ? false : isLightColor(background);
  return { background, strip: label?.mode === "accent" ? label.hex : null, text: light ? "#1e293b" : "#f8fafc" };
}

export interface IndexSpineCardProps {
  slot: number;
  title: string;
  status: string | null;
  colorLabel: string | null;
  sceneLabel: string;
  isObsidian: boolean;
  dimmed: boolean;
  active: boolean;
  onOpen: (slot: number) => void;
  onSetStatus: (slot: number, status: string | null) => void;
  /** A new colour label, or null to clear it. */
  onColorChange: (slot: number, label: string | null) => void;
}

export function IndexSpineCard(props: IndexSpineCardProps) {
  const { slot, title, status, colorLabel, sceneLabel, isObsidian, dimmed, active } = props;
  const [picking, setPicking] = useState(false);
  const colors = spineColors(colorLabel, isObsidian);
  const choose = (label: string | null) => {
    setPicking(false);
    props.onColorChange(slot, label);
  };
  return (
    <div
      data-spine={sceneLabel}
      role="button"
      tabIndex={0}
      className="group relative flex shrink-0 cursor-pointer flex-col items-center gap-1 overflow-visible rounded-md border py-1 text-[10px]"
      style={{
        width: 42,
        height: 499,
        background: colors.background,
        color: colors.text,
        borderColor: active ? "#5b6abf" : "rgba(100,116,139,0.35)",
        borderWidth: active ? 2 : 1,
        opacity: dimmed ? 0.32 : undefined,
      }}
      onClick={() => props.onOpen(slot)}
      onKeyDown={(event) => {
        if (event.key === "Enter") props.onOpen(slot);
      }}
    >
      {colors.strip && <span data-spine-strip className="absolute inset-y-0 left-0 w-1 rounded-l-md" style={{ background: colors.strip }} />}
      <span className="font-mono font-semibold">{sceneLabel}</span>
      <span onClick={(event) => event.stopPropagation()}>
        <StagePill status={status} onSet={(stage) => props.onSetStatus(slot, stage)} isObsidian={isObsidian} />
      </span>
      <button
        type="button"
        title="Card colour"
        aria-label="Card colour"
        className="h-4 w-4 rounded-full border border-slate-400 opacity-0 group-hover:opacity-100"
        style={{ background: colors.strip ?? colors.background }}
        onClick={(event) => {
          event.stopPropagation();
          setPicking((open) => !open);
        }}
      />
      <span className="min-h-0 flex-1 truncate [writing-mode:vertical-rl]">{title || "Untitled"}</span>
      <button
        type="button"
        title="Open beat writer"
        aria-label="Open beat writer"
        onClick={(event) => {
          event.stopPropagation();
          props.onOpen(slot);
        }}
      >
        <svg width="16" height="16" viewBox="0 0 12 12" fill="none" stroke="currentColor" aria-hidden="true">
          <path d={bookIconPath} />
        </svg>
      </button>
      {picking && (
        <div
          data-spine-picker
          className="absolute left-full top-8 z-30 ml-1 rounded-md border border-slate-300 bg-white p-2 text-slate-700 shadow-lg"
          style={{ width: 204 }}
          onClick={(event) => event.stopPropagation()}
        >
          {(["fill", "accent"] as const).map((mode) => (
            <div key={mode} className="mb-1.5">
              <div className="mb-1 text-[10px] font-semibold">{mode === "fill" ? "Fill" : "Accent strip"}</div>
              <div className="grid grid-cols-6 gap-1">
                {colorLabelColors.map((hex) => (
                  <button
                    key={hex}
                    type="button"
                    aria-label={`${mode === "fill" ? "Fill" : "Accent strip"} ${hex}`}
                    className="h-5 w-5 rounded border border-slate-300"
                    style={{ background: hex }}
                    onClick={() => choose(encodeColorLabel(mode, hex))}
                  />
                ))}
              </div>
            </div>
          ))}
          {colorLabel && (
            <button type="button" className="text-[11px] text-slate-500 hover:text-slate-800" onClick={() => choose(null)}>
              Remove colour
            </button>
          )}
        </div>
      )}
    </div>
  );
}
