import { useRef, useState, type CSSProperties, type RefObject } from "react";
import { inkOf, readableSurface } from "../../records/colors";
import { readColorLabel } from "../../records/codecs/colorLabels";
import { chapterColor, selectChapter } from "../widgets/chapterChoice";
import { ChapterPopup } from "../widgets/ChapterPopup";
import { useAdaptedColor } from "../widgets/useAdaptedColor";
import { slotOf, type HostProps } from "./sceneCardProps";

interface ChapterProps {
  host: HostProps;
  chapterTag: string | null | undefined;
  allChapterNames: readonly string[] | undefined;
  chapterColorMap: { readonly [chapter: string]: string } | undefined;
}

/**
 * The scene card's chapter list under the element that opened it. Choosing
 * a listed chapter, or creating one, asks the page first when the name is
 * already used elsewhere; a name typed and entered is given at once, so the
 * card joins the chapter of that name.
 */
function useSceneChapterPopup({ host, chapterTag, allChapterNames, chapterColorMap }: ChapterProps, owner: RefObject<HTMLElement | null>) {
  const [placement, setPlacement] = useState<CSSProperties | null>(null);
  const close = () => setPlacement(null);
  const toggle = () => {
    if (placement) return close();
    const rect = owner.current!.getBoundingClientRect();
    setPlacement({ left: Math.max(8, Math.min(rect.left, window.innerWidth - 208)), top: rect.bottom + 4, minWidth: 200, maxWidth: 340 });
  };
  const apply = (name: string | null) => host().onChapterTagChange?.(name);
  const choose = (name: string) => {
    close();
    const props = host();
    const conflict = props.onChapterConflict;
    selectChapter(
      name,
      props.chapterTag,
      props.usedChapterTagNames,
      apply,
      conflict && ((chosen, applyName) => conflict(chosen, applyName, { slotIdx: slotOf(props), title: props.title ?? null })),
    );
  };
  const popup = placement && (
    <ChapterPopup
      placement={placement}
      owner={owner}
      currentTag={chapterTag}
      allChapterNames={allChapterNames}
      chapterColorMap={chapterColorMap}
      currentMark="current"
      onChoose={choose}
      onEnterName={(name) => {
        close();
        apply(name);
      }}
      onRemove={() => {
        close();
        apply(null);
      }}
      onClose={close}
    />
  );
  return { toggle, popup };
}

function stop(event: React.SyntheticEvent) {
  event.stopPropagation();
}

/** The strip across the top of a tagged card. */
export function ChapterRibbon(props: ChapterProps & { colorLabel: string | null | undefined; compact: boolean }) {
  const owner = useRef<HTMLButtonElement>(null);
  const { toggle, popup } = useSceneChapterPopup(props, owner);
  const name = props.chapterTag ?? "";
  const ink = useAdaptedColor();
  const color = ink(readColorLabel(props.colorLabel)?.hex ?? chapterColor(name, props.allChapterNames, props.chapterColorMap));
  return (
    <>
      <button
        ref={owner}
        type="button"
        data-chapter-ribbon
        title={`Chapter: ${name} — click to change`}
        className="flex w-full items-center px-2 text-left text-[9px] font-bold uppercase tracking-wider"
        style={{ height: props.compact ? 18 : 22, ...readableSurface(color) }}
        onMouseDown={stop}
        onClick={(event) => {
          stop(event);
          toggle();
        }}
      >
        <span className="min-w-0 truncate">{name}</span>
      </button>
      {popup}
    </>
  );
}

/** "+ chapter", or the chapter in its colour with "✕". */
export function ChapterRow(props: ChapterProps) {
  const owner = useRef<HTMLDivElement>(null);
  const { toggle, popup } = useSceneChapterPopup(props, owner);
  const tag = props.chapterTag;
  const ink = useAdaptedColor();
  return (
    <div ref={owner} className="flex min-w-0 items-center gap-1 text-[10px]" data-chapter-row>
      {tag ? (
        <>
          <button
            type="button"
            className="truncate font-semibold"
            style={{ color: inkOf(ink(chapterColor(tag, props.allChapterNames, props.chapterColorMap))) }}
            onMouseDown={stop}
            onClick={(event) => (stop(event), toggle())}
          >
            {tag}
          </button>
          <button
            type="button"
            aria-label="Remove chapter"
            className="shrink-0 opacity-80 hover:opacity-100"
            onClick={(event) => (stop(event), props.host().onChapterTagChange?.(null))}
          >
            ✕
          </button>
        </>
      ) : (
        <button type="button" className="text-muted hover:text-foreground" onMouseDown={stop} onClick={(event) => (stop(event), toggle())}>
          + chapter
        </button>
      )}
      {popup}
    </div>
  );
}
