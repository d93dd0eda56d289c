import { useRef, useState } from "react";
import { characterColor } from "../../records/colors";
import type { BeatCardMode, BeatWriterRequest } from "../../board/beatWriterRequest";
import { BeatMetaBar, type BeatMetaBarProps } from "./BeatMetaBar";

export interface BeatHeaderProps {
  request: BeatWriterRequest;
  /** Opens the technique card with this id. */
  onOpenTech?: (techId: number) => void;
  charColors?: Readonly<Record<string, string>>;
  /** Shown after the title while the diff view is shown. */
  badge?: React.ReactNode;
  dates: Pick<BeatMetaBarProps, "slotDateValues" | "onSlotDateValueChange" | "stackDateValues" | "onStackDateValueChange">;
  isDark: boolean;
}

/** The beat's name, title, characters, meta chips and manuscript mode, above its prose. */
export function BeatHeader({ request, onOpenTech, charColors, badge, dates, isDark }: BeatHeaderProps) {
  const [mode, setMode] = useState<BeatCardMode>(request.cardMode ?? "writing");
  const [modeFor, setModeFor] = useState(request);
  if (modeFor !== request) {
    setModeFor(request);
    setMode(request.cardMode ?? "writing");
  }
  const chars = (request.chars ?? []).filter(Boolean);
  const showChars = chars.length > 0 || !!request.onCharsChange;
  const changeMode = (next: BeatCardMode) => {
    setMode(next);
    request.onCardModeChange?.(next);
  };
  const modeButton = (on: boolean) => `rounded px-2 py-0.5 text-xs ${on ? "bg-black/15 font-semibold" : "opacity-60 hover:bg-black/10"}`;

  return (
    <div className="min-w-0 flex-1" data-beat-header>
      <div className="flex items-center gap-2">
        {request.techName &&
          (onOpenTech && request.techId != null ? (
            <button type="button" className="shrink-0 rounded px-1 text-xs opacity-70 hover:bg-black/10" title="View technique card" onClick={() => onOpenTech(request.techId!)}>
              🎓 {request.techName}
            </button>
          ) : (
            <span className="shrink-0 text-xs opacity-70">{request.techName} ·</span>
          ))}
        {request.onTitleChange ? (
          <TitleInput title={request.title ?? ""} onTitleChange={request.onTitleChange} />
        ) : (
          <h2 className="truncate text-base font-semibold">{request.title || "Scene Notes"}</h2>
        )}
        {badge}
        <span className="flex-1" />
        {request.onCardModeChange && (
          <span className="flex shrink-0 gap-1">
            <button type="button" className={modeButton(mode === "writing")} title="Manuscript mode — this beat is included in chapter and document view" onClick={() => changeMode("writing")}>
              Manuscript
            </button>
            <button type="button" className={modeButton(mode === "research")} title="Research mode — excluded from chapter and document view" onClick={() => changeMode("research")}>
              Research
            </button>
          </span>
        )}
      </div>
      {showChars && <CharacterChips chars={chars} allChars={request.allChars ?? []} charColors={charColors} onChange={request.onCharsChange} />}
      <div className="mt-1">
        <BeatMetaBar
          slotIdx={request.slotIdx}
          stackIdx={request.stackIdx ?? -1}
          {...dates}
          actLabel={request.actLabel}
          onActTagChange={request.onActTagChange}
          actZones={request.actZones}
          chapterTag={request.chapterTag}
          onChapterTagChange={request.onChapterTagChange}
          allChapterNames={request.allChapterNames}
          chapterColorMap={request.chapterColorMap}
          location={request.location}
          onLocationChange={request.onLocationChange}
          allLocationNames={request.allLocationNames}
          isDark={isDark}
        />
      </div>
    </div>
  );
}

/** The title, edited in place: every change is handed on at once. */
function TitleInput({ title, onTitleChange }: { title: string; onTitleChange: (title: string) => void }) {
  const [text, setText] = useState(title);
  const [seen, setSeen] = useState(title);
  if (seen !== title) {
    setSeen(title);
    setText(title);
  }
  return (
    <input
      aria-label="Scene title"
      className="min-w-0 flex-1 text-ellipsis bg-transparent text-base font-semibold outline-none"
      title={text}
      placeholder="Untitled scene"
      value={text}
      onChange={(event) => {
        setText(event.target.value);
        onTitleChange(event.target.value);
      }}
      onKeyDown={(event) => {
        if (event.key === "Enter") event.currentTarget.blur();
      }}
    />
  );
}

function CharacterChips({ chars, allChars, charColors, onChange }: {
  chars: string[];
  allChars: readonly string[];
  charColors?: Readonly<Record<string, string>>;
  onChange?: (names: string[]) => void;
}) {
  const [list, setList] = useState(chars);
  const [seen, setSeen] = useState(chars);
  if (seen.join("\n") !== chars.join("\n")) {
    setSeen(chars);
    setList(chars);
  }
  const [adding, setAdding] = useState(false);
  const [text, setText] = useState("");
  const done = useRef(false);
  const change = (next: string[]) => {
    setList(next);
    onChange?.(next);
  };
  const add = (name: string) => {
    const trimmed = name.trim();
    if (trimmed && !list.includes(trimmed)) change([...list, trimmed]);
  };
  const finish = (name: string | null) => {
    if (done.current) return;
    done.current = true;
    setAdding(false);
    setText("");
    if (name !== null) add(name);
  };
  const typed = text.trim().toLowerCase();
  const offered = typed ? allChars.filter((name) => name.toLowerCase().startsWith(typed) && !list.includes(name)).slice(0, 6) : [];
  return (
    <div className="mt-1 flex flex-wrap items-center gap-1 text-xs" data-beat-chars>
      {list.map((name) => (
        <span key={name} className="flex items-center gap-1 rounded-full px-2 py-0.5 text-white" style={{ background: characterColor(name, charColors) }} data-beat-char={name}>
          {name}
          {onChange && (
            <button type="button" aria-label={`Remove ${name}`} onClick={() => change(list.filter((n) => n !== name))}>
              ×
            </button>
          )}
        </span>
      ))}
      {onChange &&
        (adding ? (
          <span className="relative">
            <input
              autoFocus
              className="w-28 rounded-full border border-black/20 bg-transparent px-2 py-0.5"
              placeholder="add…"
              value={text}
              onChange={(event) => setText(event.target.value)}
              onBlur={() => finish(text)}
              onKeyDown={(event) => {
                if (event.key === "Enter") finish(text);
                if (event.key === "Escape") {
                  event.preventDefault();
                  event.stopPropagation();
                  finish(null);
                }
              }}
            />
            {offered.length > 0 && (
              <span className="absolute left-0 top-full z-30 mt-1 w-40 rounded-md border border-black/10 bg-white p-1 text-slate-900 shadow-lg">
                {offered.map((name) => (
                  <button key={name} type="button" className="block w-full rounded px-2 py-1 text-left hover:bg-black/10" onMouseDown={(event) => event.preventDefault()} onClick={() => finish(name)}>
                    {name}
                  </button>
                ))}
              </span>
            )}
          </span>
        ) : (
          <button
            type="button"
            className="rounded-full border border-dashed border-black/20 px-2 py-0.5 opacity-70 hover:opacity-100"
            onClick={() => {
              done.current = false;
              setAdding(true);
            }}
          >
            + add
          </button>
        ))}
    </div>
  );
}
