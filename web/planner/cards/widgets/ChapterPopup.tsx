import { useEffect, useRef, useState, type CSSProperties, type RefObject } from "react";
import { createPortal } from "react-dom";
import { chapterColor, isNewChapterName, matchingChapters } from "./chapterChoice";
import { useAdaptedColor } from "./useAdaptedColor";
import { useOutsidePress } from "./useOutsidePress";
import { usePlacedTop } from "./usePlacedTop";

export interface ChapterPopupProps {
  /** Fixed position and width limits of the popup. */
  placement: CSSProperties;
  owner: RefObject<Element | null>;
  currentTag: string | null | undefined;
  allChapterNames: readonly string[] | undefined;
  chapterColorMap: { readonly [chapter: string]: string } | null | undefined;
  /** How the current chapter is marked in the list. */
  currentMark: string;
  onChoose: (name: string) => void;
  /** Enter in the name field: the typed name is given at once, joining the chapter of that name when there is one. */
  onEnterName: (name: string) => void;
  onRemove: () => void;
  onClose: () => void;
}

/** The chapter list with its name field, drawn into the body; closes on a press outside and on scroll. */
export function ChapterPopup({
  placement,
  owner,
  currentTag,
  allChapterNames,
  chapterColorMap,
  currentMark,
  onChoose,
  onEnterName,
  onRemove,
  onClose,
}: ChapterPopupProps) {
  const [typed, setTyped] = useState("");
  const ink = useAdaptedColor();
  const popup = useRef<HTMLDivElement>(null);
  useOutsidePress([popup, owner], true, onClose);
  const top = usePlacedTop(popup, owner, typeof placement.top === "number" ? placement.top : undefined);
  const closeRef = useRef(onClose);
  closeRef.current = onClose;
  useEffect(() => {
    const onScroll = (event: Event) => {
      if (event.target instanceof Node && popup.current?.contains(event.target)) return;
      closeRef.current();
    };
    window.addEventListener("scroll", onScroll, true);
    return () => window.removeEventListener("scroll", onScroll, true);
  }, []);

  const listed = matchingChapters(allChapterNames, typed);
  const name = typed.trim();
  return createPortal(
    <div
      ref={popup}
      data-chapter-popup=""
      className="fixed z-[1000] flex flex-col overflow-hidden rounded-md border border-card-border bg-popup text-[11px] text-foreground shadow-lg"
      style={{ maxHeight: 300, ...placement, top: top ?? placement.top }}
      onMouseDown={(event) => event.stopPropagation()}
      onClick={(event) => event.stopPropagation()}
    >
      <input
        autoFocus
        className="m-1.5 rounded border border-card-border bg-transparent px-2 py-1 outline-none"
        placeholder="Chapter name…"
        value={typed}
        onChange={(event) => setTyped(event.target.value)}
        onKeyDown={(event) => {
          event.stopPropagation();
          if (event.key === "Enter" && name) onEnterName(name);
          else if (event.key === "Escape") onClose();
        }}
      />
      <div className="overflow-y-auto">
        {listed.map((chapter) => (
          <button
            key={chapter}
            type="button"
            className="flex w-full items-center gap-2 px-3 py-1 text-left hover:bg-highlight"
            onClick={() => onChoose(chapter)}
          >
            <span
              className="inline-block h-2 w-2 shrink-0 rounded-full"
              style={{ background: ink(chapterColor(chapter, allChapterNames, chapterColorMap)) }}
            />
            <span className="flex-1 truncate">{chapter}</span>
            {chapter === currentTag && <span className="text-muted">{currentMark}</span>}
          </button>
        ))}
        {isNewChapterName(allChapterNames, typed) && (
          <button type="button" className="w-full px-3 py-1 text-left hover:bg-highlight" onClick={() => onChoose(name)}>
            + Create “{name}”
          </button>
        )}
      </div>
      {currentTag && (
        <button
          type="button"
          className="border-t border-card-border px-3 py-1 text-left text-label-red hover:bg-highlight"
          onClick={onRemove}
        >
          Remove chapter
        </button>
      )}
    </div>,
    document.body,
  );
}
