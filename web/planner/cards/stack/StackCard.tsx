// One stacked card of a slot, drawn where a stack is opened in place. Like
// the scene card it takes its values as properties and reports every edit
// through a callback; the scene card's parts are reused through a host that
// reads this card's latest properties.

import { memo, useRef, useState, type DragEvent } from "react";
import { useTheme } from "../../../platform/theme";
import { useBeatWriter } from "../../store/beatWriterContext";
import type { TechniqueCard } from "../../records/cardRecord";
import { notePlainText } from "../../text/noteText";
import { readCardMode } from "../../records/codecs/writingStages";
import { flushPendingCardEdits } from "../../store/pendingCardEdits";
import { CardPhoto } from "../photo/CardPhoto";
import type { SlotPhoto } from "../photo/slotPhoto";
import { anchoredCounts, type CardKnowledgeItem, type CardPlantPayoff, type CardStoryQuestion } from "../scene/arcRows";
import { toggleArcPopup, type ArcPopupState } from "../scene/arcPopupState";
import { ArcPopup, type ArcPopupCallbacks } from "../arcPopups/ArcPopup";
import { cardFace } from "../scene/cardFace";
import { isBuiltInKind, kindName, sceneKind, viewSize } from "../scene/cardKinds";
import { CardFooter } from "../scene/CardFooter";
import { CharacterChips } from "../scene/CharacterChips";
import { LinkedArcLists } from "../scene/LinkedArcLists";
import { LocationRow } from "../scene/LocationRow";
import { NoteListBody } from "../scene/NoteListBody";
import { sameCardProps } from "../scene/sceneCardEquality";
import type { HostProps, SceneCardProps } from "../scene/sceneCardProps";
import { NotesField, TitleField } from "../scene/TextFields";
import { TimeCraftBody } from "../scene/TimeCraftBody";
import { BookButton, PenButton } from "../scene/WriterButtons";
import { ActTagPicker } from "../widgets/ActTagPicker";
import { ChapterTagPicker } from "../widgets/ChapterTagPicker";
import { StagePill } from "../widgets/StagePill";
import { StructuralWatermark } from "../widgets/StructuralWatermark";
import { cycleColumns, cycled, type CycleColumn } from "./stackCycles";
import { useCardNotes } from "../../store/cardNotes";
import { stackNoteView, writerEditsNote } from "./stackNotes";

export interface StackCardProps extends ArcPopupCallbacks {
  tech: TechniqueCard;
  title: string | null;
  note: string | null;
  status: string | null;
  isPrimary?: boolean;
  stackIndex: number;
  slotIndex: number;
  colorLabel?: string | null;
  chars?: readonly string[] | null;
  povChar?: string | null;
  location?: string | null;
  chapterTag?: string | null;
  actTag?: string | null;
  wordCount?: number | null;
  cardMode?: string | null;
  slotPhoto?: SlotPhoto | null;
  stickyNoteCount?: number;
  storyQuestions?: readonly CardStoryQuestion[];
  plantPayoffs?: readonly CardPlantPayoff[];
  knowledgeItems?: readonly CardKnowledgeItem[];
  getAllStoryQuestions?: () => readonly CardStoryQuestion[];
  getAllPlantPayoffs?: () => readonly CardPlantPayoff[];

  allChars?: readonly string[];
  charColors?: { readonly [name: string]: string };
  charPhotos?: { readonly [name: string]: string };
  allLocationNames?: readonly string[];
  allChapterNames?: readonly string[];
  usedChapterTagNames?: () => readonly string[];
  chapterColorMap?: { readonly [chapter: string]: string };
  actZones?: readonly string[];

  compact?: boolean;
  miniView?: boolean;
  dimmed?: boolean;

  onTitleChange?: (title: string) => void;
  onNoteChange?: (note: string) => void;
  onSetStatus?: (stage: string | null) => void;
  onRemove?: () => void;
  onDuplicate?: () => void;
  onOpenTech?: (id: number) => void;
  onTechChange?: (card: TechniqueCard) => void;
  onCharsChange?: (chars: string[]) => void;
  onPovCharChange?: (name: string | null) => void;
  onLocationChange?: (location: string | null) => void;
  onChapterTagChange?: (name: string | null) => void;
  onChapterConflict?: (name: string, apply: (name: string) => void, card: { slotIdx: number; stackIdx: number; title: string | null }) => void;
  onActTagChange?: (act: string | null) => void;
  onAddActZone?: (act: string) => void;
  onWordCountChange?: (target: number | null) => void;
  onCardModeChange?: (mode: "writing" | "research") => void;
  onPhotoChange?: (photo: SlotPhoto | null) => void;
  onAddChar?: (name: string) => void;
  onAddLocation?: (name: string) => void;
  onCharPhotosChange?: (photos: Record<string, string>) => void;
  onOpenSqPath?: (item: CardStoryQuestion) => void;
  onOpenPpPath?: (item: CardPlantPayoff) => void;
  onOpenKnPath?: (item: CardKnowledgeItem) => void;
  onDragStart?: (event: DragEvent<HTMLElement>) => void;
  onDragEnd?: (event: DragEvent<HTMLElement>) => void;
  onDragOver?: (event: DragEvent<HTMLElement>) => void;
  onDrop?: (event: DragEvent<HTMLElement>) => void;
}

const cardWidth = 200;
const minHeights = { full: (cardWidth * 4) / 3, mini: 160, compact: 100 };

/** The scene card's parts read a scene card's properties: this card's, under their names. */
function sceneHost(latest: { current: StackCardProps }): HostProps {
  return () => {
    const p = latest.current;
    return {
      slot: p.tech,
      index: p.slotIndex,
      slotIndex: p.slotIndex,
      title: p.title,
      note: p.note,
      status: p.status,
      cardMode: p.cardMode,
      chars: p.chars,
      primaryChars: p.chars,
      povChar: p.povChar,
      onNoteChange: p.onNoteChange,
      onTitleChange: p.onTitleChange,
      onSetStatus: p.onSetStatus,
      onCardModeChange: p.onCardModeChange,
      onWordCountChange: p.onWordCountChange,
      onCharsChange: p.onCharsChange,
      onPovCharChange: p.onPovCharChange,
      onLocationChange: p.onLocationChange,
      onOpenSqPath: p.onOpenSqPath,
      onOpenPpPath: p.onOpenPpPath,
      onOpenKnPath: p.onOpenKnPath,
    } satisfies SceneCardProps;
  };
}

export function StackCard(props: StackCardProps) {
  const latest = useRef(props);
  latest.current = props;
  const [host] = useState(() => ({ scene: sceneHost(latest), own: () => latest.current }));
  return <StackCardView {...props} host={host} />;
}

type Host = { scene: HostProps; own: () => StackCardProps };

const StackCardView = memo(StackCardFace, sameCardProps);

function CycleButtons({ host, tech, onDark }: { host: Host; tech: TechniqueCard; onDark: boolean }) {
  const neutral = onDark ? "rgba(255,255,255,0.25)" : "rgba(0,0,0,0.15)";
  const colors: Record<CycleColumn, string> = { speed: "#0ea5e9", weight: "#f59e0b", tension: "#ef4444" };
  return (
    <span className="flex gap-1">
      {(Object.keys(cycleColumns) as CycleColumn[]).map((column) => {
        const level = cycleColumns[column].level(tech);
        return (
          <button
            key={column}
            type="button"
            data-cycle={column}
            title={`${cycleColumns[column].label} — click to cycle`}
            className="flex flex-col gap-[2px] p-0.5"
            onMouseDown={(event) => event.stopPropagation()}
            onClick={(event) => {
              event.stopPropagation();
              host.own().onTechChange?.(cycled(host.own().tech, column));
            }}
          >
            {[3, 2, 1].map((n) => (
              <span key={n} className="h-1.5 w-1.5 rounded-full" style={{ background: level >= n ? colors[column] : neutral }} />
            ))}
          </button>
        );
      })}
    </span>
  );
}

function StackCardFace(props: StackCardProps & { host: Host }) {
  const { host, tech } = props;
  const obsidian = useTheme().theme === "obsidian";
  const { openBeatWriter } = useBeatWriter();
  const cardNotes = useCardNotes();
  const [arcPopup, setArcPopup] = useState<ArcPopupState | null>(null);
  const kind = sceneKind(tech);
  const size = viewSize(props.compact, props.miniView);
  const full = size === "full";
  const uid = tech.uid ?? null;
  const slotKey = `${props.slotIndex}:${props.stackIndex}`;
  const cardKey = uid ?? slotKey;
  const face = cardFace({ colorLabel: props.colorLabel, kind, lensColor: tech.lensColor, obsidian, compact: !full, hasChapterRibbon: false });
  const noteView = stackNoteView(kind, props.note);
  const research = readCardMode(props.cardMode) === "research";
  const counts = anchoredCounts(props.storyQuestions ?? [], props.plantPayoffs ?? [], uid, props.slotIndex);
  const technique = kind === "technique" || kind === "psychology";
  const name = kind === "noteList" ? "List Card" : kindName(kind, tech);

  const openWriter = () => {
    flushPendingCardEdits();
    openBeatWriter({ slotIdx: props.slotIndex, stackIdx: props.isPrimary ? -1 : props.stackIndex });
  };
  const drag = props.onDragStart
    ? {
        draggable: true,
        onDragStart: (event: DragEvent<HTMLElement>) => (flushPendingCardEdits(), host.own().onDragStart?.(event)),
        onDragEnd: (event: DragEvent<HTMLElement>) => host.own().onDragEnd?.(event),
        onDragOver: (event: DragEvent<HTMLElement>) => host.own().onDragOver?.(event),
        onDrop: (event: DragEvent<HTMLElement>) => host.own().onDrop?.(event),
      }
    : {};

  const title = (placeholder: string) => (
    <TitleField ariaLabel="Title" value={props.title ?? ""} send={() => host.own().onTitleChange} slotKey={slotKey} cardKey={cardKey} placeholder={placeholder} className="text-[12px] font-semibold" />
  );

  const noteField = () => (
    <div className="flex items-start gap-1">
      {noteView === "formatted" ? (
        // Shown as text; the beat writer edits it, so its formatting and beat-id marker stay.
        <button
          type="button"
          data-formatted-note
          title="Formatted note — open the Beat Writer to edit"
          className="line-clamp-4 w-full text-left text-[11px] leading-snug opacity-80"
          onClick={(event) => (event.stopPropagation(), openWriter())}
        >
          {notePlainText(props.note)}
        </button>
      ) : (
        <NotesField ariaLabel="Notes" value={props.note ?? ""} send={() => host.own().onNoteChange} slotKey={slotKey} cardKey={cardKey} placeholder="stack notes…" rows={full ? 3 : 2} />
      )}
      <div className="flex flex-col gap-1">
        <BookButton onOpen={openWriter} />
        <PenButton onOpen={openWriter} />
      </div>
    </div>
  );

  const body = () => {
    if (kind === "timeCraft") {
      return <TimeCraftBody host={host.scene} note={props.note} full={full} onDark={face.onDark} slotKey={slotKey} cardKey={cardKey} onOpenWriter={openWriter} />;
    }
    if (kind === "photo") {
      return (
        <>
          {title("photo title…")}
          <CardPhoto
            photo={props.slotPhoto}
            onPhotoChange={(photo) => host.own().onPhotoChange?.(photo)}
            cardTitle={props.title}
            chars={props.chars ?? []}
            allChars={props.allChars}
            allLocationNames={props.allLocationNames}
            charPhotos={props.charPhotos}
            onCharsChange={(next) => host.own().onCharsChange?.(next)}
            onLocationChange={(next) => host.own().onLocationChange?.(next)}
            onCharPhotosChange={(next) => host.own().onCharPhotosChange?.(next)}
          />
        </>
      );
    }
    if (noteView === "list") {
      return (
        <>
          {title("list title…")}
          <NoteListBody host={host.scene} note={props.note} />
        </>
      );
    }
    return (
      <>
        {title("beat title…")}
        {noteField()}
      </>
    );
  };

  return (
    <div
      className="group relative flex flex-col gap-1 rounded-lg border border-card-border p-2 shadow-sm"
      style={{
        width: cardWidth,
        minHeight: minHeights[size],
        background: face.background,
        color: face.color,
        borderTop: face.topEdge,
        opacity: props.dimmed ? 0.18 : undefined,
      }}
      data-stack-card-kind={kind}
      {...drag}
    >
      <div className="relative z-10 flex items-center gap-1 text-[9px]">
        {props.isPrimary && <span className="font-semibold uppercase tracking-wide opacity-60">Primary</span>}
        <span
          data-color-dot
          className={`h-2 w-2 rounded-full border border-current/30 ${props.colorLabel ? "" : "hidden group-hover:inline-block"}`}
          style={{ background: props.colorLabel ?? "transparent" }}
        />
        <span className="flex-1" />
        {kind !== "chapterHeader" && kind !== "timeCraft" && (
          <StagePill status={props.status} onSet={(stage) => host.own().onSetStatus?.(stage)} variant="block" onDark={face.onDark} isObsidian={obsidian} hideWhenEmpty />
        )}
        <button type="button" title="Duplicate card" onClick={(event) => (event.stopPropagation(), host.own().onDuplicate?.())}>
          ⧉
        </button>
        {!props.isPrimary && (
          <button type="button" title="Delete from track" onClick={(event) => (event.stopPropagation(), host.own().onRemove?.())}>
            ✕
          </button>
        )}
      </div>
      <div className="relative z-10 flex flex-col gap-1">{body()}</div>
      {full && props.onCharsChange && (
        <CharacterChips host={host.scene} chars={props.chars ?? []} primaryChars={props.chars ?? []} povChar={props.povChar} allChars={props.allChars ?? []} charColors={props.charColors} />
      )}
      {full && props.onLocationChange && (
        <LocationRow host={host.scene} location={props.location} locations={props.location ? [props.location] : []} allLocationNames={props.allLocationNames ?? []} />
      )}
      {size !== "compact" && (
        <div className="relative z-10 mt-auto flex flex-col gap-1">
          <div className="flex items-center justify-between text-[9px]">
            <span className="truncate opacity-60">{tech.categoryName}</span>
            <CycleButtons host={host} tech={tech} onDark={face.onDark} />
          </div>
          <LinkedArcLists
            host={host.scene}
            uid={uid}
            slotIndex={props.slotIndex}
            questions={props.storyQuestions ?? []}
            plants={props.plantPayoffs ?? []}
            knowledge={props.knowledgeItems ?? []}
          />
          <CardFooter
            host={host.scene}
            research={research}
            questionCount={counts.questions}
            plantCount={counts.plants}
            stickyNoteCount={props.stickyNoteCount ?? 0}
            wordCount={props.wordCount}
            structured={kind === "timeCraft" || kind === "noteList"}
            openPopup={arcPopup?.kind ?? null}
            onTogglePopup={(popup, anchor) => setArcPopup((current) => toggleArcPopup(current, popup, anchor))}
            onOpenNotes={() =>
              writerEditsNote(noteView)
                ? openWriter()
                : cardNotes?.openCardNotes({ slotIdx: props.slotIndex, stackIdx: props.isPrimary ? null : props.stackIndex, cardUid: uid })
            }
          />
          <div className="flex items-center gap-1 text-[9px]">
            {technique ? (
              <button type="button" className="truncate font-semibold hover:underline" onClick={(event) => (event.stopPropagation(), host.own().onOpenTech?.(tech.id))}>
                🎓 {tech.name}
              </button>
            ) : (
              <span className="truncate font-semibold">{name}</span>
            )}
          </div>
          <div className="flex items-center justify-between gap-1">
            <ChapterTagPicker
              currentTag={props.chapterTag}
              onSelect={(tag) => host.own().onChapterTagChange?.(tag)}
              allChapterNames={props.allChapterNames}
              usedChapterTagNames={props.usedChapterTagNames}
              chapterColorMap={props.chapterColorMap}
              onChapterConflict={(chapter, apply) =>
                host.own().onChapterConflict?.(chapter, apply, { slotIdx: props.slotIndex, stackIdx: props.stackIndex, title: host.own().title })
              }
            />
            <ActTagPicker
              actTag={props.actTag}
              onActTagChange={(act) => host.own().onActTagChange?.(act)}
              actZones={props.actZones}
              onAddActZone={(act) => host.own().onAddActZone?.(act)}
              onDark={face.onDark}
            />
          </div>
        </div>
      )}
      {isBuiltInKind(kind) && <StructuralWatermark id={tech.id} />}
      {arcPopup && (
        <ArcPopup
          key={arcPopup.kind}
          popup={arcPopup}
          form="stack"
          card={{ uid, slotIndex: props.slotIndex, stackIndex: props.isPrimary ? null : props.stackIndex }}
          lists={() => {
            const p = host.own();
            return {
              questions: p.getAllStoryQuestions?.() ?? p.storyQuestions ?? [],
              plants: p.getAllPlantPayoffs?.() ?? p.plantPayoffs ?? [],
            };
          }}
          callbacks={host.own}
          onClose={() => setArcPopup(null)}
        />
      )}
    </div>
  );
}
