// The three anchor rows of an arc item's editor: its start, its middle steps
// as chips with an add select, and its end, each with a "+ scene" button
// when the page can create a placeholder scene.

import type { ReactNode } from "react";
import { setArcAnchor } from "../board/anchorSetters";
import { readAnchors, writeAnchors, type Anchors } from "../records/arcAnchors";
import type { ArcStep } from "../board/arcSteps";
import type { CardUidMap } from "../store/cardUids";
import { stepChips, takenStepKeys, withoutChip, withStepAt, type StepChip } from "./arcPanelModel";
import type { ArcPanelTexts } from "./arcPanelTexts";
import type { ArcItem, ArcKind } from "../records/arcRecords";
import { SceneRefSelect } from "./SceneRefSelect";

type StackTitles = readonly (readonly (string | null | undefined)[] | null | undefined)[];

export interface BoardPlaces {
  slotTitles: readonly (string | null | undefined)[];
  stackTitles: StackTitles;
  nonNullMask?: readonly boolean[];
  uidAtPos?: (slot: number, stack: number | null) => string | null | undefined;
  cardUidToPos?: CardUidMap;
}

interface ArcAnchorRowsProps extends BoardPlaces {
  kind: ArcKind;
  item: ArcItem;
  texts: ArcPanelTexts;
  onItem(update: (item: ArcItem) => ArcItem): void;
  /** Creates a placeholder scene for a step; absent when the page cannot. */
  onAddScene?: (step: ArcStep) => void;
}

function chipLabel(chip: StepChip, slotTitles: BoardPlaces["slotTitles"], stackTitles: StackTitles): string {
  if (chip.stack === null) return slotTitles[chip.slot] || `Scene ${chip.slot + 1}`;
  return stackTitles[chip.slot]?.[chip.stack] || `Stack ${chip.stack + 2}`;
}

const liveStack = (uid: string | null, stored: number | null, positions?: CardUidMap) =>
  (uid !== null ? positions?.get(uid)?.stackIdx : undefined) ?? stored;

export function ArcAnchorRows(props: ArcAnchorRowsProps) {
  const { kind, item, texts, onItem, onAddScene, slotTitles, stackTitles, nonNullMask, cardUidToPos: positions } = props;
  const anchors = readAnchors(kind, item);
  const uidAt = (slot: number, stack: number | null) => props.uidAtPos?.(slot, stack) ?? null;
  const withAnchors = (update: (a: Anchors) => Anchors) => onItem((current) => writeAnchors(kind, current, update(readAnchors(kind, current))));
  const setEnd = (role: "start" | "end") => (slot: number | null, stack: number | null) =>
    onItem((current) => setArcAnchor(kind, role, current, slot, stack, slot === null ? null : uidAt(slot, stack)));

  if (kind === "kn" && !(nonNullMask ? nonNullMask.some(Boolean) : slotTitles.length > 0)) return null;

  const select = { slotTitles, stackTitles, nonNullMask };
  const sceneButton = (step: ArcStep) =>
    onAddScene && (
      <button
        type="button"
        className="shrink-0 rounded border border-white/15 px-1.5 py-0.5 text-[10px] opacity-80 hover:opacity-100"
        title="Create a placeholder scene in Orphan Scenes and link it to this step"
        onClick={() => onAddScene(step)}
      >
        + scene
      </button>
    );
  const row = (label: string, body: ReactNode) => (
    <div className="mt-2" data-anchor-row={label}>
      <div className="mb-0.5 text-[10px] font-semibold uppercase tracking-wide opacity-60">{label}</div>
      {body}
    </div>
  );
  const chips = stepChips(anchors, positions);
  return (
    <>
      {row(
        texts.anchorRows[0],
        <div className="flex items-center gap-1">
          <SceneRefSelect
            aria-label={texts.anchorRows[0]}
            value={anchors.start}
            stackValue={liveStack(anchors.startUid, anchors.startStack, positions)}
            onChange={setEnd("start")}
            placeholder={texts.endsPlaceholder}
            {...select}
          />
          {sceneButton("start")}
        </div>,
      )}
      {row(
        texts.anchorRows[1],
        <>
          {chips.length > 0 && (
            <div className="mb-1 flex flex-wrap gap-1">
              {chips.map((chip) => (
                <span key={`${chip.index}`} data-step-chip="" className="flex items-center gap-1 rounded bg-white/10 px-1.5 py-0.5 text-[10px]">
                  {chipLabel(chip, slotTitles, stackTitles)}
                  <button type="button" aria-label="Remove step" onClick={() => withAnchors((a) => withoutChip(a, chip))}>
                    {texts.removeMark}
                  </button>
                </span>
              ))}
            </div>
          )}
          <div className="flex items-center gap-1">
            <SceneRefSelect
              aria-label={texts.anchorRows[1]}
              value={null}
              resetting
              placeholder="+ add scene…"
              excludeKeys={takenStepKeys(anchors, positions)}
              onChange={(slot, stack) => {
                if (slot !== null) withAnchors((a) => withStepAt(a, { slot, stack }, uidAt(slot, stack), positions));
              }}
              {...select}
            />
            {sceneButton("mid")}
          </div>
        </>,
      )}
      {row(
        texts.anchorRows[2],
        <div className="flex items-center gap-1">
          <SceneRefSelect
            aria-label={texts.anchorRows[2]}
            value={anchors.end}
            stackValue={liveStack(anchors.endUid, anchors.endStack, positions)}
            onChange={setEnd("end")}
            placeholder={texts.endsPlaceholder}
            {...select}
          />
          {sceneButton("end")}
        </div>,
      )}
    </>
  );
}
