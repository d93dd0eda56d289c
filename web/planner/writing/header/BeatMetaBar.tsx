import { useCallback, useRef, useState, type ReactNode } from "react";
import { StoryDatePicker } from "./StoryDatePicker";
import { usePressOutside } from "./usePressOutside";
import { inkOf } from "../../records/colors";

const chapterPalette = ["#6366f1", "#0ea5e9", "#10b981", "#f59e0b", "#f43f5e", "#8b5cf6", "#14b8a6", "#f97316"];

/** A chapter's chip colour: its own, else the palette by its place among the chapters; none when unknown. */
export function chapterChipColor(name: string, all: readonly string[], colors: Readonly<Record<string, string>> | undefined): string | undefined {
  if (colors?.[name]) return colors[name];
  const at = all.indexOf(name);
  return at < 0 ? undefined : chapterPalette[at % chapterPalette.length];
}

export interface BeatMetaBarProps {
  slotIdx: number | null;
  stackIdx: number;
  slotDateValues?: readonly (string | null | undefined)[];
  onSlotDateValueChange?: (slot: number, value: string | null) => void;
  stackDateValues?: readonly (readonly (string | null | undefined)[] | null | undefined)[];
  onStackDateValueChange?: (slot: number, stack: number, value: string | null) => void;
  actLabel?: string | null;
  onActTagChange?: (label: string | null) => void;
  actZones?: readonly string[];
  chapterTag?: string | null;
  onChapterTagChange?: (name: string | null) => void;
  allChapterNames?: readonly string[];
  chapterColorMap?: Readonly<Record<string, string>>;
  location?: string | null;
  onLocationChange?: (name: string | null) => void;
  allLocationNames?: readonly string[];
  isDark: boolean;
}

const chip = "flex items-center gap-1 rounded-full border border-black/10 px-2 py-0.5";
const popup = "absolute left-0 top-full z-30 mt-1 max-h-64 w-52 overflow-auto rounded-md border border-black/10 bg-white p-1 text-slate-900 shadow-lg";
const item = "block w-full truncate rounded px-2 py-1 text-left hover:bg-black/10";

/** The beat's date, act, chapter and location chips under its characters. */
export function BeatMetaBar(props: BeatMetaBarProps) {
  const [open, setOpen] = useState<"act" | "chapter" | "location" | null>(null);
  const close = useCallback(() => setOpen(null), []);
  const { slotIdx, stackIdx } = props;
  const stacked = stackIdx >= 0;
  const hasDate = slotIdx !== null && slotIdx >= 0 && (stacked ? !!props.onStackDateValueChange : !!props.onSlotDateValueChange);
  const date = slotIdx === null ? null : ((stacked ? props.stackDateValues?.[slotIdx]?.[stackIdx] : props.slotDateValues?.[slotIdx]) ?? null);
  const setDate = (value: string | null) => {
    if (slotIdx === null) return;
    if (stacked) props.onStackDateValueChange?.(slotIdx, stackIdx, value);
    else props.onSlotDateValueChange?.(slotIdx, value);
  };
  const showAct = !!props.actLabel || !!props.onActTagChange;
  const showChapter = !!props.chapterTag || !!props.onChapterTagChange;
  const showLocation = !!props.location || !!props.onLocationChange;
  if (!hasDate && !showAct && !showChapter && !showLocation) return null;
  const acts = props.actZones?.length ? props.actZones : ["Act 1", "Act 2", "Act 3"];

  return (
    <div className="flex flex-wrap items-center gap-1 text-xs" data-beat-meta-bar>
      {hasDate && <StoryDatePicker value={date} onChange={setDate} />}
      {showAct && (
        <ChipWithPopup
          label="ACT"
          text={props.actLabel || "—"}
          open={open === "act"}
          onOpen={props.onActTagChange && (() => setOpen(open === "act" ? null : "act"))}
          onClose={close}
          onClear={props.actLabel && props.onActTagChange ? () => props.onActTagChange!(null) : undefined}
        >
          {acts.map((act) => (
            <button
              key={act}
              type="button"
              className={item + (act === props.actLabel ? " font-semibold" : "")}
              onClick={() => {
                setOpen(null);
                props.onActTagChange?.(act === props.actLabel ? null : act);
              }}
            >
              {act}
            </button>
          ))}
        </ChipWithPopup>
      )}
      {showChapter && (
        <ChipWithPopup
          label="CH"
          text={props.chapterTag || "—"}
          color={props.chapterTag ? chapterChipColor(props.chapterTag, props.allChapterNames ?? [], props.chapterColorMap) : undefined}
          open={open === "chapter"}
          onOpen={props.onChapterTagChange && (() => setOpen(open === "chapter" ? null : "chapter"))}
          onClose={close}
          onClear={props.chapterTag && props.onChapterTagChange ? () => props.onChapterTagChange!(null) : undefined}
        >
          <ChapterChooser
            names={props.allChapterNames ?? []}
            onChoose={(name) => {
              setOpen(null);
              props.onChapterTagChange?.(name);
            }}
            onClose={close}
          />
        </ChipWithPopup>
      )}
      {showLocation &&
        (open === "location" ? (
          <LocationInput
            location={props.location ?? ""}
            names={props.allLocationNames ?? []}
            onDone={(name) => {
              setOpen(null);
              if (name !== undefined) props.onLocationChange?.(name);
            }}
          />
        ) : (
          <ChipWithPopup label="LOC" text={props.location || "—"} open={false} onClose={close} onOpen={props.onLocationChange && (() => setOpen("location"))}>
            {null}
          </ChipWithPopup>
        ))}
    </div>
  );
}

function ChipWithPopup(props: {
  label: string;
  text: string;
  color?: string;
  open: boolean;
  onOpen?: () => void;
  onClose: () => void;
  onClear?: () => void;
  children: ReactNode;
}) {
  const box = useRef<HTMLDivElement>(null);
  usePressOutside(box, props.open, props.onClose);
  return (
    <div ref={box} className="relative" data-meta-chip={props.label}>
      <span className={chip}>
        <span className="text-[10px] font-semibold opacity-60">{props.label}</span>
        <button type="button" disabled={!props.onOpen} style={props.color ? { color: inkOf(props.color, "currentColor") } : undefined} onClick={props.onOpen}>
          {props.text}
        </button>
        {props.onClear && (
          <button type="button" aria-label={`Clear ${props.label}`} className="opacity-60 hover:opacity-100" onClick={props.onClear}>
            ×
          </button>
        )}
      </span>
      {props.open && <div className={popup}>{props.children}</div>}
    </div>
  );
}

function ChapterChooser({ names, onChoose, onClose }: { names: readonly string[]; onChoose: (name: string) => void; onClose: () => void }) {
  const [text, setText] = useState("");
  const typed = text.trim();
  const matches = names.filter((name) => name.toLowerCase().includes(typed.toLowerCase()));
  return (
    <>
      <input
        autoFocus
        className="mb-1 w-full rounded border border-black/20 px-1"
        placeholder="Chapter name…"
        value={text}
        onChange={(event) => setText(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === "Enter" && typed) onChoose(typed);
          if (event.key === "Escape") {
            event.preventDefault();
            event.stopPropagation();
            onClose();
          }
        }}
      />
      {matches.map((name) => (
        <button key={name} type="button" className={item} onClick={() => onChoose(name)}>
          {name}
        </button>
      ))}
      {typed && !names.includes(typed) && (
        <button type="button" className={item} onClick={() => onChoose(typed)}>
          + “{typed}”
        </button>
      )}
    </>
  );
}

/** The location as an input: Enter or leaving sets the trimmed text (null when blank), Escape abandons (undefined). */
function LocationInput({ location, names, onDone }: { location: string; names: readonly string[]; onDone: (name: string | null | undefined) => void }) {
  const [text, setText] = useState(location);
  const done = useRef(false);
  const finish = (name: string | null | undefined) => {
    if (done.current) return;
    done.current = true;
    onDone(name);
  };
  const typed = text.trim();
  const offered = typed ? names.filter((name) => name.toLowerCase().includes(typed.toLowerCase())).slice(0, 6) : [];
  return (
    <div className="relative" data-meta-chip="LOC">
      <input
        autoFocus
        className="w-36 rounded-full border border-black/20 px-2 py-0.5"
        placeholder="Location…"
        value={text}
        onChange={(event) => setText(event.target.value)}
        onBlur={() => finish(typed || null)}
        onKeyDown={(event) => {
          if (event.key === "Enter") finish(typed || null);
          if (event.key === "Escape") {
            event.preventDefault();
            event.stopPropagation();
            finish(undefined);
          }
        }}
      />
      {offered.length > 0 && (
        <div className={popup}>
          {offered.map((name) => (
            <button key={name} type="button" className={item} onMouseDown={(event) => event.preventDefault()} onClick={() => finish(name)}>
              {name}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
