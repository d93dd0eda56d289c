import { memo, useLayoutEffect, useReducer, useRef, useState, type CSSProperties, type DragEvent } from "react";
import { useTheme } from "../../platform/theme";
import { useBeatWriter } from "../store/beatWriterContext";
import { cardHexColor } from "../records/cardColor";
import { looksLikeHtml, noteLine, notePlainText } from "../text/noteText";
import { plantPayoffMatchesCard, storyQuestionMatchesCard } from "../records/codecs/cardLinks";
import { readCardMode } from "../records/codecs/writingStages";
import { flushPendingCardEdits } from "../store/pendingCardEdits";
import { ArcPopup } from "./arcPopups/ArcPopup";
import { useCardNotes } from "../store/cardNotes";
import { MotivationsEditor } from "./motivations/MotivationsEditor";
import { CardPhoto } from "./photo/CardPhoto";
import { anchoredCounts } from "./scene/arcRows";
import { toggleArcPopup, type ArcPopupState } from "./scene/arcPopupState";
import { cardFace } from "./scene/cardFace";
import { cardSections, isBuiltInKind, kindName, sceneKind, viewSize, type SceneKind } from "./scene/cardKinds";
import { CardFooter, ResearchBar } from "./scene/CardFooter";
import { CardHeader } from "./scene/CardHeader";
import { CharacterChips } from "./scene/CharacterChips";
import { EmptyShell } from "./scene/EmptyShell";
import { LevelDots } from "./scene/LevelDots";
import { LinkedArcLists } from "./scene/LinkedArcLists";
import { LocationRow } from "./scene/LocationRow";
import { NoteListBody } from "./scene/NoteListBody";
import { createNumberLabelSource, NumberLabel, numberLabelOf } from "./scene/numberLabel";
import { ChapterRibbon, ChapterRow } from "./scene/SceneChapter";
import { sceneBeatWriterRequest } from "./scene/sceneBeatWriter";
import { sameSceneCardProps, showsSlotIndex, type SceneCardFaceProps } from "./scene/sceneCardEquality";
import { slotOf, type HostProps, type SceneCardProps } from "./scene/sceneCardProps";
import { StackStrip } from "./scene/StackStrip";
import { NotesField, TitleField } from "./scene/TextFields";
import { TimeCraftBody } from "./scene/TimeCraftBody";
import { BookButton, PenButton } from "./scene/WriterButtons";
import { ActTagPicker } from "./widgets/ActTagPicker";
import { StructuralWatermark } from "./widgets/StructuralWatermark";

export type { SceneCardProps } from "./scene/sceneCardProps";

const cardWidth = 200;
const fullMinHeight = (cardWidth * 4) / 3;
const fullMaxHeight = cardWidth * 1.6;

/**
 * One slot of a board. The outer component only records the latest
 * properties; the memoised view redraws when a value changes, never for a
 * new callback, and reaches every callback through `host` so it always
 * calls the one the page gave last, at the slot the card stands at now. The
 * open arc popup is kept here, beside the slot index, so that the view
 * redraws for a new index while the popup shows it. A card given a `place`
 * is told when its lane moved along the board, and is drawn again only when
 * its face shows the slot number; its number is drawn on its own, so that a
 * new scene label alone leaves the face as drawn.
 */
export function SceneCard(props: SceneCardProps) {
  const latest = useRef(props);
  latest.current = props;
  const host = useRef<HostProps>(() => {
    const { place } = latest.current;
    if (!place) return latest.current;
    const at = place.at();
    return { ...latest.current, index: at, slotIndex: at };
  }).current;
  const [arcPopup, setArcPopup] = useState<ArcPopupState | null>(null);
  const { place } = props;
  const index = place ? place.at() : props.index;
  const drawnAt = useRef(index);
  drawnAt.current = index;
  const label = useRef("");
  label.current = numberLabelOf(props.sceneLabel, index);
  const numberLabel = useState(() => createNumberLabelSource(() => label.current))[0];
  useLayoutEffect(() => numberLabel.changed());
  const [, redraw] = useReducer((n: number) => n + 1, 0);
  useLayoutEffect(() => {
    if (!place) return;
    const showsAt = (slot: number) => showsSlotIndex({ ...latest.current, arcPopup, index: slot, slotIndex: slot });
    return place.subscribe(() => {
      const at = place.at();
      if (at !== drawnAt.current && (showsAt(drawnAt.current) || showsAt(at))) redraw();
    });
  }, [place, arcPopup]);
  return (
    <SceneCardView
      {...props}
      index={index}
      slotIndex={place ? index : props.slotIndex}
      host={host}
      arcPopup={arcPopup}
      setArcPopup={setArcPopup}
      numberLabel={numberLabel}
    />
  );
}

const SceneCardView = memo(SceneCardFace, sameSceneCardProps);

function dragHandlers(host: HostProps) {
  return {
    draggable: true,
    onDragStart: (event: DragEvent<HTMLElement>) => {
      // The drag may move slots: typed edits go to their cards first.
      flushPendingCardEdits();
      host().onDragStart?.(event);
    },
    onDragOver: (event: DragEvent<HTMLElement>) => host().onDragOver?.(event),
    onDragLeave: (event: DragEvent<HTMLElement>) => host().onDragLeave?.(event),
    onDrop: (event: DragEvent<HTMLElement>) => host().onDrop?.(event),
    onDragEnd: (event: DragEvent<HTMLElement>) => host().onDragEnd?.(event),
  };
}

function stateStyle(props: SceneCardProps): { className: string; style: CSSProperties } {
  const classes: string[] = [];
  const style: CSSProperties = {};
  if (props.isDraggingThis) {
    style.opacity = 0.4;
    style.transform = "scale(0.95)";
    style.borderStyle = "dashed";
  }
  if (props.highlighted) classes.push("ring-2 ring-accent-blue animate-pulse");
  if (props.isOver) classes.push("ring-2 ring-accent-blue/70");
  if (props.isOver && props.isInsert) style.borderLeft = "3px solid #6366f1";
  if (props.dimmed) style.opacity = 0.18;
  return { className: classes.join(" "), style };
}

function Ghosts({ count }: { count: number }) {
  const ghosts = Math.min(Math.max(count - 1, 0), 2);
  return (
    <>
      {[1.4, -1.8].slice(0, ghosts).map((angle, n) => (
        <div
          key={angle}
          aria-hidden="true"
          data-stack-ghost
          className="absolute inset-x-1 rounded-lg border border-card-border bg-slate-300/60"
          // Only their top edges peek out above the card: the card is a layer of its own, so anything of them below its edge would be drawn over its face.
          style={{ height: 12, top: -8 - n * 4, transform: `rotate(${angle}deg)`, zIndex: -1 - n }}
        />
      ))}
    </>
  );
}

function KindNameRow({ host, kind, props, onDark }: { host: HostProps; kind: SceneKind; props: SceneCardProps; onDark: boolean }) {
  const slot = props.slot!;
  const technique = kind === "technique" || kind === "psychology";
  return (
    <div className="relative z-10 mt-1 flex items-end gap-1 text-[9px]" data-kind-name>
      <div className="min-w-0 flex-1">
        {kind === "blank" ? (
          <>
            <div className="font-semibold opacity-80">Blank Scene Card</div>
            <div>manual</div>
          </>
        ) : technique ? (
          <>
            <button type="button" className="truncate font-semibold hover:underline" onClick={(event) => (event.stopPropagation(), host().onOpen?.())}>
              🎓 {slot.name}
            </button>
            <div className="truncate opacity-75">{slot.categoryName}</div>
          </>
        ) : (
          <div className="truncate font-semibold" style={{ color: cardHexColor(slot.lensColor) ?? undefined }}>
            {kindName(kind, slot)}
          </div>
        )}
      </div>
      <LevelDots card={slot} editable={!technique} onDark={onDark} currentCard={() => host().slot} onChange={(card) => host().onSlotChange?.(card)} />
    </div>
  );
}

function SceneCardFace(props: SceneCardFaceProps) {
  const { host, arcPopup, setArcPopup } = props;
  const obsidian = useTheme().theme === "obsidian";
  const { openBeatWriter } = useBeatWriter();
  const cardNotes = useCardNotes();
  const [motivationsPressed, setMotivationsPressed] = useState(false);

  const kind = sceneKind(props.slot);
  const size = viewSize(props.compact, props.miniView);
  const full = size === "full";
  const slotIndex = slotOf(props);
  const slotKey = String(slotIndex);
  const uid = props.slot?.uid ?? null;
  const cardKey = uid ?? "";
  const numberLabel = <NumberLabel source={props.numberLabel} />;
  const stageTour = slotIndex === 0 ? "scene-status" : undefined;
  const state = stateStyle(props);
  const stackCount = props.stackCount ?? (props.slot ? 1 : 0);

  if (kind === "empty") {
    return (
      <div
        className={`group relative rounded-lg border-2 border-dashed border-card-border text-foreground ${state.className}`}
        style={{ width: cardWidth, ...(props.title || props.beatDesc ? { minHeight: fullMinHeight } : { aspectRatio: "3 / 4" }), ...state.style }}
        data-scene-card="empty"
        {...dragHandlers(host)}
      >
        <EmptyShell
          host={host}
          slotKey={slotKey}
          numberLabel={numberLabel}
          title={props.title ?? ""}
          beatDesc={props.beatDesc ?? ""}
          status={props.status}
          isTemplateStart={!!props.isTemplateStart}
          isOver={!!props.isOver}
          obsidian={obsidian}
          stageTour={stageTour}
        />
      </div>
    );
  }

  const slot = props.slot!;
  const sections = cardSections(kind, size, props.isOrphanLane);
  const ribbon = !!props.chapterTag && kind !== "chapterHeader";
  const face = cardFace({
    colorLabel: props.colorLabel,
    kind,
    lensColor: slot.lensColor,
    obsidian,
    compact: !full,
    hasChapterRibbon: ribbon,
  });
  const research = readCardMode(props.cardMode) === "research";
  const chars = props.chars ?? [];
  const primaryChars = props.primaryChars ?? chars;
  const questions = props.storyQuestions ?? [];
  const plants = props.plantPayoffs ?? [];
  const counts = anchoredCounts(questions, plants, uid, slotIndex);
  const motivationsShown = !!props.onPurposeChange && (!!props.motivationsOpen || motivationsPressed);

  const openWriter = (openNotes: boolean) => {
    flushPendingCardEdits();
    openBeatWriter(sceneBeatWriterRequest(host, openNotes));
  };
  const titlePlaceholder =
    kind === "noteList" ? "list title…" : kind === "photo" ? "photo title…" : stackCount > 1 ? "stack title…" : "beat title…";
  const minHeight = full || kind === "noteList" ? fullMinHeight : undefined;

  const synopsisField = () => {
    const bySynopsis = !!props.onSynopsisChange;
    const htmlNote = looksLikeHtml(props.note);
    const notePreview = noteLine(props.note).slice(0, 100).trim();
    const placeholder = !bySynopsis
      ? "stack notes…"
      : notePreview || (kind === "photo" ? "Caption or scene notes…" : "Beat Synopsis — or expand to write…");
    return (
      <div className="relative z-10 flex items-start gap-1">
        <NotesField
          ariaLabel={kind === "photo" ? "Caption" : "Synopsis"}
          dataTour={slotIndex === 0 ? "scene-note" : undefined}
          value={bySynopsis ? (props.synopsis ?? "") : notePlainText(props.note)}
          send={() => host().onSynopsisChange ?? host().onNoteChange}
          // A formatted note would lose its formatting to a plain-text edit here.
          readOnly={!bySynopsis && htmlNote}
          readOnlyHint="Formatted note — open the Beat Writer to edit"
          slotKey={slotKey}
          cardKey={cardKey}
          placeholder={placeholder}
          rows={full ? 3 : 2}
        />
        <div className="flex flex-col gap-1">
          <BookButton onOpen={() => openWriter(false)} />
          <PenButton onOpen={() => openWriter(false)} />
        </div>
      </div>
    );
  };

  const body = () => {
    switch (kind) {
      case "chapterHeader":
        return (
          <div className="relative z-10 flex flex-col items-center py-2 text-center">
            <TitleField
              ariaLabel="Chapter name"
              value={props.title ?? ""}
              send={() => host().onTitleChange}
              slotKey={slotKey}
              cardKey={cardKey}
              placeholder="Chapter name…"
              className="text-center font-bold"
              style={{ fontSize: full ? 22 : 13 }}
            />
            {full && <div className="text-[9px] uppercase tracking-widest opacity-50">Chapter</div>}
          </div>
        );
      case "timeCraft":
        return (
          <TimeCraftBody host={host} note={props.note} full={full} onDark={face.onDark} slotKey={slotKey} cardKey={cardKey} onOpenWriter={() => openWriter(false)} />
        );
      case "noteList":
        return <NoteListBody host={host} note={props.note} />;
      case "photo":
        return (
          <>
            <CardPhoto
              photo={props.slotPhoto}
              onPhotoChange={(photo) => host().onPhotoChange?.(photo)}
              compact={props.compact}
              miniView={props.miniView}
              cardTitle={props.title}
              chars={primaryChars}
              allChars={props.allChars}
              allLocationNames={props.allLocationNames}
              charPhotos={props.charPhotos}
              onAddChar={props.onAddChar && ((name) => host().onAddChar?.(name))}
              onAddLocation={props.onAddLocation && ((name) => host().onAddLocation?.(name))}
              onAddPlantPayoff={props.onAddPlantPayoff && ((name, type) => host().onAddPlantPayoff?.(name, type))}
              onCharsChange={(next) => host().onCharsChange?.(next)}
              onLocationChange={(next) => host().onLocationChange?.(next)}
              onCharPhotosChange={(next) => host().onCharPhotosChange?.(next)}
            />
            {sections.synopsis && synopsisField()}
          </>
        );
      default:
        return sections.synopsis ? synopsisField() : null;
    }
  };

  return (
    <div
      className={`group relative flex flex-col rounded-lg border border-card-border shadow-sm ${state.className}`}
      style={{
        width: cardWidth,
        minHeight,
        maxHeight: full && !props.isInlineExpanded ? fullMaxHeight : undefined,
        background: face.background,
        color: face.color,
        borderTop: face.topEdge,
        ...state.style,
      }}
      data-scene-card={kind}
      data-motivations-open={motivationsShown || undefined}
      {...dragHandlers(host)}
    >
      {stackCount >= 2 && <Ghosts count={stackCount} />}
      {ribbon && (
        <ChapterRibbon
          host={host}
          chapterTag={props.chapterTag}
          allChapterNames={props.allChapterNames}
          chapterColorMap={props.chapterColorMap}
          colorLabel={props.colorLabel}
          compact={!full}
        />
      )}
      <div className={`flex min-h-0 flex-1 flex-col gap-1 p-2 ${full && !props.isInlineExpanded ? "overflow-y-auto" : ""}`}>
        <CardHeader
          host={host}
          kind={kind}
          numberLabel={numberLabel}
          colorLabel={props.colorLabel}
          status={props.status}
          cardMode={props.cardMode}
          onDark={face.onDark}
          obsidian={obsidian}
          stageTour={stageTour}
          boards={props.otherPlanners ?? []}
          canMove={(props.otherPlanners?.length ?? 0) > 0 && !!props.onMoveToBoard}
        />
        {kind !== "chapterHeader" && (
          <div className="relative z-10">
            <TitleField
              ariaLabel="Title"
              value={props.title ?? ""}
              send={() => host().onTitleChange}
              slotKey={slotKey}
              cardKey={cardKey}
              placeholder={titlePlaceholder}
              className="text-[13px] font-semibold"
            />
          </div>
        )}
        {sections.charChipsUnderTitle && chars.length > 0 && (
          <CharacterChips host={host} chars={chars} primaryChars={primaryChars} povChar={props.povChar} allChars={[]} charColors={props.charColors} readOnly />
        )}
        {body()}
        {sections.chapterActRows && (
          <div className="relative z-10 flex items-center justify-between gap-2">
            <ChapterRow host={host} chapterTag={props.chapterTag} allChapterNames={props.allChapterNames} chapterColorMap={props.chapterColorMap} />
            <ActTagPicker
              actTag={props.actTag}
              onActTagChange={(act) => host().onActTagChange?.(act)}
              actZones={props.actZones}
              onAddActZone={(act) => host().onAddActZone?.(act)}
              onDark={face.onDark}
            />
          </div>
        )}
        {sections.characters && (
          <CharacterChips
            host={host}
            chars={chars}
            primaryChars={primaryChars}
            povChar={props.povChar}
            allChars={props.allChars ?? []}
            charColors={props.charColors}
          />
        )}
        {sections.location && (
          <LocationRow
            host={host}
            location={props.location}
            locations={props.locations ?? (props.location ? [props.location] : [])}
            allLocationNames={props.allLocationNames ?? []}
          />
        )}
        {kind === "noteList" && props.onPurposeChange && (
          <button
            type="button"
            className="relative z-10 self-start text-[9px] underline"
            onClick={(event) => (event.stopPropagation(), setMotivationsPressed(true))}
          >
            Motivations
          </button>
        )}
        {sections.arcLists && (
          <LinkedArcLists
            host={host}
            uid={uid}
            slotIndex={slotIndex}
            simple={kind === "timeCraft"}
            questions={kind === "timeCraft" ? questions.filter((q) => storyQuestionMatchesCard(q, uid, slotIndex, null)) : questions}
            plants={kind === "timeCraft" ? plants.filter((p) => plantPayoffMatchesCard(p, uid, slotIndex, null)) : plants}
            knowledge={props.knowledgeItems ?? []}
          />
        )}
        {research && kind !== "chapterHeader" && <ResearchBar host={host} />}
        {sections.footer && (
          <CardFooter
            host={host}
            research={research}
            questionCount={counts.questions}
            plantCount={counts.plants}
            stickyNoteCount={props.stickyNoteCount ?? 0}
            wordCount={props.wordCount}
            structured={kind === "timeCraft" || kind === "noteList"}
            openPopup={arcPopup?.kind ?? null}
            onTogglePopup={(popup, anchor) => setArcPopup((current) => toggleArcPopup(current, popup, anchor))}
            onOpenNotes={() => (kind === "noteList" ? cardNotes?.openCardNotes({ slotIdx: slotOf(host()), stackIdx: null, cardUid: uid }) : openWriter(true))}
          />
        )}
        {sections.kindNameAndLevels && <KindNameRow host={host} kind={kind} props={props} onDark={face.onDark} />}
        {stackCount >= 2 && (
          <StackStrip host={host} count={stackCount} expanded={!!props.isInlineExpanded} isOrphanLane={!!props.isOrphanLane} />
        )}
      </div>
      {isBuiltInKind(kind) && <StructuralWatermark id={slot.id} />}
      {arcPopup && (
        <ArcPopup
          key={arcPopup.kind}
          popup={arcPopup}
          form="scene"
          card={{ uid, slotIndex, stackIndex: null, title: props.title, povChar: props.povChar, chars, location: props.location }}
          lists={() => {
            const latest = host();
            return {
              questions: latest.getAllStoryQuestions?.() ?? latest.storyQuestions ?? [],
              plants: latest.getAllPlantPayoffs?.() ?? latest.plantPayoffs ?? [],
            };
          }}
          callbacks={host}
          onClose={() => setArcPopup(null)}
        />
      )}
      {motivationsShown && (
        <MotivationsEditor
          heading={props.title || slot.name || "Scene"}
          purpose={props.purpose}
          chars={chars}
          allChars={props.allChars ?? []}
          motivations={props.charMotivations}
          onPurposeChange={(purpose) => host().onPurposeChange?.(purpose)}
          onCharsChange={(next) => host().onCharsChange?.(next)}
          onCharMotivationsChange={(next) => host().onCharMotivationsChange?.(next)}
          onClose={() => {
            setMotivationsPressed(false);
            host().onMotivationsClose?.();
          }}
        />
      )}
    </div>
  );
}
