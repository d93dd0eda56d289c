import { useRef, useState, type CSSProperties } from "react";
import { inkOf } from "../../records/colors";
import { chapterColor, selectChapter } from "./chapterChoice";
import { useAdaptedColor } from "./useAdaptedColor";
import { ChapterPopup } from "./ChapterPopup";

export interface ChapterTagPickerProps {
  currentTag: string | null | undefined;
  onSelect: (name: string | null) => void;
  allChapterNames?: readonly string[];
  usedChapterTagNames?: () => readonly string[];
  chapterColorMap?: { readonly [chapter: string]: string } | null;
  onChapterConflict?: (name: string, apply: (name: string) => void) => void;
}

/** A chapter chip that opens its list upwards. */
export function ChapterTagPicker({
  currentTag,
  onSelect,
  allChapterNames,
  usedChapterTagNames,
  chapterColorMap,
  onChapterConflict,
}: ChapterTagPickerProps) {
  const [placement, setPlacement] = useState<CSSProperties | null>(null);
  const chip = useRef<HTMLButtonElement>(null);
  const close = () => setPlacement(null);
  const open = () => {
    const rect = chip.current!.getBoundingClientRect();
    const left = Math.max(8, Math.min(rect.left, window.innerWidth - 180 - 8));
    setPlacement({ left, bottom: window.innerHeight - rect.top + 4, minWidth: 180, maxWidth: 320 });
  };
  const choose = (name: string) => {
    close();
    selectChapter(name, currentTag, usedChapterTagNames, onSelect, onChapterConflict);
  };
  const ink = useAdaptedColor();
  const color = currentTag ? ink(chapterColor(currentTag, allChapterNames, chapterColorMap)) : null;

  return (
    <>
      <button
        ref={chip}
        type="button"
        className={
          currentTag
            ? "max-w-[100px] truncate rounded px-1.5 py-px text-[9px] font-semibold"
            : "rounded border border-dashed border-card-border px-1.5 py-px text-[9px] text-muted"
        }
        style={color ? { color: inkOf(color), background: `${color}33` } : undefined}
        title={currentTag ? `Chapter: ${currentTag} — click to change` : "Assign to a chapter"}
        onMouseDown={(event) => event.stopPropagation()}
        onClick={(event) => {
          event.stopPropagation();
          if (placement) close();
          else open();
        }}
      >
        {currentTag ?? "+ ch"}
      </button>
      {placement && (
        <ChapterPopup
          placement={placement}
          owner={chip}
          currentTag={currentTag}
          allChapterNames={allChapterNames}
          chapterColorMap={chapterColorMap}
          currentMark="✓"
          onChoose={choose}
          onEnterName={(name) => {
            close();
            onSelect(name);
          }}
          onRemove={() => {
            close();
            onSelect(null);
          }}
          onClose={close}
        />
      )}
    </>
  );
}
