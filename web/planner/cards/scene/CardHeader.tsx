import { useRef, useState, type ReactNode } from "react";
import { readColorLabel } from "../../records/codecs/colorLabels";
import { StagePill } from "../widgets/StagePill";
import { ColorPopup } from "./ColorPopup";
import { MovePopup } from "./MovePopup";
import { colorPopupPosition } from "./popupPlacement";
import type { SceneKind } from "./cardKinds";
import type { HostProps } from "./sceneCardProps";

interface CardHeaderProps {
  host: HostProps;
  kind: SceneKind;
  numberLabel: ReactNode;
  colorLabel: string | null | undefined;
  status: string | null | undefined;
  cardMode: string | null | undefined;
  onDark: boolean;
  obsidian: boolean;
  stageTour: string | undefined;
  boards: readonly { id: string; name: string }[];
  canMove: boolean;
}

const hoverButton = "opacity-0 transition-opacity group-hover:opacity-100 focus:opacity-100 px-0.5 text-[11px] leading-none";

export function CardHeader(props: CardHeaderProps) {
  const { host, kind, colorLabel, onDark } = props;
  const [colorAt, setColorAt] = useState<{ left: number; top: number } | null>(null);
  const [moveAt, setMoveAt] = useState<{ left: number; top: number } | null>(null);
  const dot = useRef<HTMLButtonElement>(null);
  const move = useRef<HTMLButtonElement>(null);
  const label = readColorLabel(colorLabel);
  const chapterHeader = kind === "chapterHeader";
  const plainHeader = chapterHeader || kind === "timeCraft" || kind === "photo";

  return (
    <div className="relative z-10 flex items-center gap-1.5 text-[10px]" data-card-header>
      {!chapterHeader && <span className="font-mono font-semibold">{props.numberLabel}</span>}
      <button
        ref={dot}
        type="button"
        title="Set colour label"
        aria-label="Set colour label"
        className="h-2.5 w-2.5 shrink-0 rounded-full border"
        style={{ background: label?.hex ?? "transparent", borderColor: label?.hex ?? (onDark ? "rgba(255,255,255,0.4)" : "#cbd5e1") }}
        onMouseDown={(event) => event.stopPropagation()}
        onClick={(event) => {
          event.stopPropagation();
          if (colorAt) return setColorAt(null);
          setColorAt(colorPopupPosition(dot.current!.getBoundingClientRect(), { width: window.innerWidth, height: window.innerHeight }));
        }}
      />
      {!plainHeader && (
        <StagePill
          variant="card"
          status={props.status}
          cardMode={props.cardMode}
          onSet={(stage) => host().onSetStatus?.(stage)}
          onSetMode={(mode) => host().onCardModeChange?.(mode)}
          onDark={onDark}
          isObsidian={props.obsidian}
          hideWhenEmpty
          dataTour={props.stageTour}
        />
      )}
      <span className="flex-1" />
      {!plainHeader && (
        <button type="button" title="Duplicate stack" className={hoverButton} onClick={(event) => (event.stopPropagation(), host().onDuplicate?.())}>
          ⧉
        </button>
      )}
      {props.canMove && !chapterHeader && (
        <button
          ref={move}
          type="button"
          title="Move to board"
          className={hoverButton}
          onMouseDown={(event) => event.stopPropagation()}
          onClick={(event) => {
            event.stopPropagation();
            if (moveAt) return setMoveAt(null);
            const rect = move.current!.getBoundingClientRect();
            setMoveAt({ left: Math.max(8, Math.min(rect.right - 204, window.innerWidth - 212)), top: rect.bottom + 4 });
          }}
        >
          ↑
        </button>
      )}
      <button type="button" title="Delete from track" className={hoverButton} onClick={(event) => (event.stopPropagation(), host().onRemove?.())}>
        ✕
      </button>
      {colorAt && (
        <ColorPopup
          position={colorAt}
          colorLabel={colorLabel}
          owner={dot}
          onClose={() => setColorAt(null)}
          onChoose={(next) => {
            setColorAt(null);
            host().onColorChange?.(next);
          }}
        />
      )}
      {moveAt && (
        <MovePopup
          position={moveAt}
          boards={props.boards}
          owner={move}
          onClose={() => setMoveAt(null)}
          onMove={(id) => host().onMoveToBoard?.(id)}
        />
      )}
    </div>
  );
}
