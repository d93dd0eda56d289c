import { useCallback, useEffect, useLayoutEffect, useRef, useState, type ClipboardEvent, type KeyboardEvent } from "react";
import type { CardUidMap } from "../model/cardUids";
import type { SessionPayload } from "../model/writingRecord";
import { useTheme } from "../../app/theme";
import type { BeatWriterRequest } from "../board/beatWriterRequest";
import { cleanEditorHtml, stripSenseHighlights } from "../text/editorHtml";
import { clearMatchHighlights, highlightMatches, setCurrentMatch } from "./findHighlights";
import { htmlToLines } from "../text/noteText";
import { cleanPastedHtml } from "../text/pastedHtml";
import { SensesRow, useSenses } from "./senses/SensesRow";
import { SpellCheckPanel } from "./spelling/SpellCheckPanel";
import { useInlineSpelling } from "./spelling/useInlineSpelling";
import { editorHtmlForNote, noteFromEditor, noteWriterFor } from "./beatWriter/beatNote";
import { clearCharacterHighlights, highlightCharacters } from "./beatWriter/characterHighlight";
import { cycledClass, editingAction, smartQuoteFor, toggledClass, type EditingAction } from "./beatWriter/editingKeys";
import { caretBlock, previousCharIsHyphen, textBeforeCaret } from "./beatWriter/editorCaret";
import { replaceAllMatches, replaceMatchAt } from "./beatWriter/findReplace";
import { registerBeatWriterFlush } from "../model/beatWriterFlush";
import { editorWordCount, wordCountLabel } from "./beatWriter/recount";
import { countKey, countPaste, endWritingSession, startWritingSession, type WritingSession } from "./beatWriter/writingSession";
import { BeatWriterSidePanels, initialWriterPanels, SceneToolButtons, sidePanelWidths } from "./beatWriter/BeatWriterSidePanels";
import type { BeatWriterSceneProps } from "./beatWriter/sceneProps";
import { hasSceneContext, useSceneDrafts } from "./beatWriter/useSceneDrafts";
import { motivationItems } from "./storyTags/markerItems";
import { useStoryTags } from "./storyTags/useStoryTags";
import { BeatHeader } from "./header/BeatHeader";
import type { BeatMetaBarProps } from "./header/BeatMetaBar";
import { MicroRevision } from "./microRevision/MicroRevision";
import { FocusStrip, FocusZoom, SettingsButton, SurfaceTools } from "./settings/SurfaceTools";
import { SplitLayout } from "./split/SplitLayout";
import { useSplitView, type NavBeatRef } from "./split/useSplitView";
import { SprintStrip, type SprintStripCtx } from "./settings/SprintStrip";
import { useWritingSurface } from "./settings/useWritingSurface";
import { WritingSettingsPanel } from "./settings/WritingSettingsPanel";
import "./settings/surfaces.css";
import { legacySnapshotKey } from "../model/beatSnapshots";
import { ChangesFooter, ChangesView } from "./versions/ChangesView";
import { openingBeatId } from "../model/sharedBeatIds";
import { deleteSnapshot, manualSnapshot, renameSnapshot } from "./versions/snapshotEdits";
import { editorLines, openedNoteLines, trackChanges, type TrackedChanges } from "./versions/trackChanges";
import { keepAutomaticVersion, openBeat, useBeatVersions, type OpenedBeat } from "./versions/useBeatVersions";
import { VersionsMenu } from "./versions/VersionsMenu";
import "./noteMarkup.css";

export type WritingStyle = "book" | "script" | "plain";

export interface BeatWriterProps extends BeatWriterSceneProps {
  open: boolean;
  request: BeatWriterRequest | null;
  /** Called after the note has been handed to the request's `onNoteChange`. */
  onClose: () => void;
  /** The project's `trackWritingRecord` flag. */
  recordWriting?: boolean;
  onWritingSession?: (session: SessionPayload) => void;
  /** The board's writing style; a missing value reads as book. */
  writingStyle?: WritingStyle | null;
  onWritingStyleChange?: (style: WritingStyle) => void;
  /** Typed straight double quotes become curly ones. */
  smartQuotes?: boolean;
  hasPrev?: boolean;
  hasNext?: boolean;
  prevBeatTitle?: string | null;
  nextBeatTitle?: string | null;
  onNavigatePrev?: () => void;
  onNavigateNext?: () => void;
  /** The request of another beat of the board; also used to store a note whose card has moved. */
  onBuildSplitRequest?: (slot: number, stack: number) => BeatWriterRequest | null;
  /** Where every card of the active board is now, by uid, so the note follows its card. */
  cardPositions?: () => CardUidMap;
  /** Above this many words, a beat without sense words is flagged. */
  sensoryThreshold?: number;
  /** Whether another note of the project carries this beat id, so the beat opened needs one of its own. */
  beatIdTaken?: (beatId: string, request: BeatWriterRequest) => boolean;
  /** The page's sprint timer and the words of the running sprint, for the sprint strip. */
  sprint?: { ctx: SprintStripCtx; wordsInSprint: number } | null;
  /** The board's story dates and their setters, for the header's date chip. */
  storyDates?: Pick<BeatMetaBarProps, "slotDateValues" | "onSlotDateValueChange" | "stackDateValues" | "onStackDateValueChange">;
  onOpenTech?: (techId: number) => void;
  charColors?: Readonly<Record<string, string>>;
  /** The board's beats in the writer's order, for the split view's picker. */
  navSeq?: readonly NavBeatRef[];
}

const recountDelayMs = 300;
const synopsisDelayMs = 400;
const focusDelayMs = 60;

/** Which beat a request is on: its card while it has a uid, so a card that moved is still the same beat. */
function beatKey(request: BeatWriterRequest | null): string | null {
  if (!request) return null;
  return request.cardUid ? `card:${request.cardUid}` : `slot:${request.slotIdx}:${request.stackIdx ?? -1}`;
}

function modesOf(style: WritingStyle | null | undefined) {
  return { book: !style || style === "book", script: style === "script" };
}

function runCommand(command: string, value?: string): void {
  try {
    document.execCommand(command, false, value);
  } catch {
    // A command the web view refuses changes nothing.
  }
}

/** The full-window editor for one beat's prose. Renders nothing while closed. */
export function BeatWriter(props: BeatWriterProps) {
  const { open, request } = props;
  const obsidian = useTheme().theme === "obsidian";
  const editorRef = useRef<HTMLDivElement>(null);
  const windowRef = useRef<HTMLDivElement>(null);
  const propsRef = useRef(props);
  propsRef.current = props;

  // The beat in the editor; `unsaved` while the editor holds prose not yet handed to it.
  // The editor element is kept with it, so the prose can still be saved once the page has closed the writer.
  const beat = useRef<{ request: BeatWriterRequest; beatId: string; editor: HTMLElement; unsaved: boolean; versions: OpenedBeat } | null>(null);
  const session = useRef<WritingSession | null>(null);
  const recountTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const synopsisTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const synopsisValue = useRef("");

  const [words, setWords] = useState(0);
  const [empty, setEmpty] = useState(true);
  const [modes, setModes] = useState(() => modesOf(props.writingStyle));
  const [formats, setFormats] = useState({ bold: false, italic: false, underline: false });
  const [findOpen, setFindOpen] = useState(false);
  const [query, setQuery] = useState("");
  const [replacement, setReplacement] = useState("");
  const [matchCount, setMatchCount] = useState(0);
  const [currentMatch, setCurrentMatchIndex] = useState(-1);
  const [charsShown, setCharsShown] = useState(false);
  const [synopsis, setSynopsis] = useState("");
  const [targetText, setTargetText] = useState("");
  const [wide, setWide] = useState(() => window.innerWidth >= 1100);
  const [spellPanelOpen, setSpellPanelOpen] = useState(false);
  const versions = useBeatVersions();
  const [changes, setChanges] = useState<TrackedChanges | null>(null);
  const writing = useWritingSurface(obsidian);
  const [formatShown, setFormatShown] = useState(false);
  const [microOpen, setMicroOpen] = useState(false);
  const split = useSplitView({ buildRequest: props.onBuildSplitRequest, cardPositions: props.cardPositions, beatIdTaken: props.beatIdTaken });
  const closeSplit = split.close;
  const senses = useSenses(editorRef);
  const recountSenses = senses.recount;
  const key = open ? beatKey(request) : null;
  const [panels, setPanels] = useState(initialWriterPanels);
  const [noteEditing, setNoteEditing] = useState(false);
  const drafts = useSceneDrafts(request, key);
  const storyTags = useStoryTags(editorRef, {
    slotIdx: request?.slotIdx ?? null,
    markerSqs: props.markerSqs ?? [],
    markerPlants: props.markerPlants ?? [],
    motivations: motivationItems(request?.chars ?? []),
    allChars: request?.allChars ?? [],
    charFacts: props.charFacts,
    charBackstory: props.charBackstory,
    onCharFactsChange: props.onCharFactsChange,
    onCharBackstoryChange: props.onCharBackstoryChange,
    onCreateSq: props.onCreateSq,
    onCreatePlant: props.onCreatePlant,
    onCreateKnowledgeItem: props.onCreateKnowledgeItem,
    addMotivation: drafts.addMotivation,
    onEdited: () => afterInput(),
    spellingMenu: (event) => spelling.onContextMenu(event),
    dark: obsidian,
  });
  const recountTags = storyTags.recount;

  useEffect(() => setModes(modesOf(props.writingStyle)), [props.writingStyle]);

  useEffect(() => {
    const onResize = () => setWide(window.innerWidth >= 1100);
    window.addEventListener("resize", onResize);
    return () => window.removeEventListener("resize", onResize);
  }, []);

  const recountNow = useCallback(() => {
    const editor = editorRef.current;
    if (!editor) return;
    setWords(editorWordCount(editor.innerHTML));
    setEmpty((editor.textContent ?? "").trim() === "" && !editor.querySelector("img, hr, li"));
    stripSenseHighlights(editor);
    recountSenses(htmlToLines(editor.innerHTML));
    recountTags();
  }, [recountSenses, recountTags]);

  const scheduleRecount = useCallback(() => {
    if (recountTimer.current) clearTimeout(recountTimer.current);
    recountTimer.current = setTimeout(recountNow, recountDelayMs);
  }, [recountNow]);

  /** Hands the editor's prose to the beat it was opened on; the writer stays open. */
  const saveBeat = useCallback(() => {
    const opened = beat.current;
    if (!opened) return;
    const { editor } = opened;
    stripSenseHighlights(editor);
    keepAutomaticVersion(opened.versions, cleanEditorHtml(editor.innerHTML));
    const note = noteFromEditor(editor.innerHTML, opened.beatId);
    const { cardPositions, onBuildSplitRequest } = propsRef.current;
    const write = noteWriterFor(opened.request, cardPositions?.() ?? null, onBuildSplitRequest);
    if (!write) return;
    write(note);
    opened.unsaved = false;
  }, []);

  const endSession = useCallback(() => {
    const live = session.current;
    if (!live) return;
    session.current = null;
    const summary = endWritingSession(live, Date.now());
    if (summary) propsRef.current.onWritingSession?.(summary);
  }, []);

  // Loading a beat: on opening, and whenever the slot or stack position changes.
  useLayoutEffect(() => {
    const editor = editorRef.current;
    const current = propsRef.current.request;
    // A beat replaced or closed by the page, not through the writer, keeps its prose.
    if (beat.current?.unsaved) saveBeat();
    setChanges(null);
    setMicroOpen(false);
    if (!key || !editor || !current) {
      closeSplit();
      beat.current = null;
      versions.open(null);
      return;
    }
    setFindOpen(false);
    setQuery("");
    setMatchCount(0);
    setCurrentMatchIndex(-1);
    setCharsShown(false);
    setSynopsis(current.synopsis ?? "");
    setTargetText(current.wordCountTarget ? String(current.wordCountTarget) : "");
    editor.innerHTML = editorHtmlForNote(current.note);
    runCommand("defaultParagraphSeparator", "p");
    const { beatId, copyFrom } = openingBeatId(current.note, (id) => !!propsRef.current.beatIdTaken?.(id, current));
    const legacyKey = legacySnapshotKey(current.slotIdx, current.stackIdx);
    const opened = openBeat(beatId, current.note, legacyKey, cleanEditorHtml(editor.innerHTML), copyFrom);
    beat.current = { request: current, beatId, editor, unsaved: true, versions: opened };
    versions.open(opened);
    setPanels((shown) => ({ ...shown, context: shown.context || hasSceneContext(current), notes: shown.notes || !!current.openNotes }));
    recountNow();
    const focus = setTimeout(() => editor.focus(), focusDelayMs);
    return () => clearTimeout(focus);
  }, [key, recountNow, saveBeat, versions.open, closeSplit]);

  // The request object is replaced when the page redraws; keep the latest for its callbacks.
  useEffect(() => {
    if (beat.current && request && beatKey(request) === beatKey(beat.current.request)) beat.current.request = request;
  }, [request]);

  // One session spans the whole opening, moves to other beats included.
  const recording = open && !!props.recordWriting;
  useEffect(() => {
    if (!recording) return;
    session.current = startWritingSession(Date.now());
    return endSession;
  }, [recording, endSession]);

  useEffect(() => {
    if (!open) return;
    return registerBeatWriterFlush(saveBeat);
  }, [open, saveBeat]);

  useEffect(
    () => () => {
      if (beat.current?.unsaved) saveBeat();
      if (recountTimer.current) clearTimeout(recountTimer.current);
      if (synopsisTimer.current) clearTimeout(synopsisTimer.current);
    },
    [saveBeat],
  );

  const flushSynopsis = useCallback(() => {
    if (!synopsisTimer.current) return;
    clearTimeout(synopsisTimer.current);
    synopsisTimer.current = null;
    beat.current?.request.onSynopsisChange?.(synopsisValue.current);
  }, []);

  const flushDrafts = drafts.flush;
  const close = useCallback(() => {
    closeSplit();
    flushDrafts();
    flushSynopsis();
    saveBeat();
    if (editorRef.current) clearMatchHighlights(editorRef.current);
    setFindOpen(false);
    setChanges(null);
    endSession();
    beat.current = null;
    propsRef.current.onClose();
  }, [saveBeat, endSession, flushSynopsis, flushDrafts, closeSplit]);

  const navigate = (go: (() => void) | undefined, step: 1 | -1) => {
    if (!go) return;
    // The pane written last wins: moving onto the beat open in the split first hands the split's text over.
    const seq = props.navSeq ?? [];
    const at = seq.findIndex((b) => b.slotIdx === request?.slotIdx && b.stackIdx === (request?.stackIdx ?? -1));
    const target = at >= 0 ? seq[at + step] : undefined;
    if (target && split.shows(target.slotIdx, target.stackIdx)) split.close();
    drafts.flush();
    flushSynopsis();
    saveBeat();
    go();
  };

  const closeFind = useCallback(() => {
    setFindOpen(false);
    setQuery("");
    setMatchCount(0);
    setCurrentMatchIndex(-1);
    if (editorRef.current) clearMatchHighlights(editorRef.current);
  }, []);

  useEffect(() => {
    if (!open) return;
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key !== "Escape" || event.defaultPrevented) return;
      event.preventDefault();
      if (findOpen) closeFind();
      else if (panels.tags) setPanels((shown) => ({ ...shown, tags: false }));
      else close();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [open, findOpen, close, closeFind, panels.tags]);

  // Asked after every key; the writer is drawn again only when a state changed.
  const refreshFormats = () => {
    const next = {
      bold: document.queryCommandState?.("bold") ?? false,
      italic: document.queryCommandState?.("italic") ?? false,
      underline: document.queryCommandState?.("underline") ?? false,
    };
    setFormats((shown) => (shown.bold === next.bold && shown.italic === next.italic && shown.underline === next.underline ? shown : next));
  };

  const afterInput = () => {
    if (beat.current) beat.current.unsaved = true;
    scheduleRecount();
    setEmpty(false);
  };

  const spelling = useInlineSpelling(editorRef, { dark: obsidian, onEdited: afterInput });
  const scheduleSpelling = spelling.schedule;
  const stopSpelling = spelling.stop;
  useEffect(() => {
    setSpellPanelOpen(false);
    if (key) scheduleSpelling();
    else stopSpelling();
  }, [key, scheduleSpelling, stopSpelling]);

  const format = (command: string, value?: string) => {
    editorRef.current?.focus();
    runCommand(command, value);
    refreshFormats();
    afterInput();
  };

  const setStyle = (next: { book: boolean; script: boolean }) => {
    setModes(next);
    propsRef.current.onWritingStyleChange?.(next.book ? "book" : next.script ? "script" : "plain");
  };

  const setBlockClass = (className: (current: string) => string) => {
    const editor = editorRef.current;
    if (!editor) return;
    const block = caretBlock(editor);
    if (!block) return;
    const next = className(block.getAttribute("class") ?? "");
    if (next) block.setAttribute("class", next);
    else block.removeAttribute("class");
    afterInput();
  };

  const perform = (action: EditingAction) => {
    const editor = editorRef.current!;
    switch (action.kind) {
      case "emDash": {
        const selection = window.getSelection();
        const node = selection?.anchorNode;
        if (selection && node && selection.anchorOffset > 0) selection.modify?.("extend", "backward", "character");
        else runCommand("delete");
        runCommand("insertText", "—");
        return afterInput();
      }
      case "smartQuote": {
        const selection = window.getSelection();
        if (selection && !selection.isCollapsed) runCommand("delete");
        runCommand("insertText", smartQuoteFor(textBeforeCaret(editor)));
        return afterInput();
      }
      case "toggleFind":
        return findOpen ? closeFind() : setFindOpen(true);
      case "bookMode":
        return setStyle({ book: !modes.book, script: false });
      case "scriptMode":
        return setStyle({ book: false, script: !modes.script });
      case "align":
        return format(action.command);
      case "block":
        return format("formatBlock", action.format);
      case "scriptClass":
        return setBlockClass((current) => toggledClass(current, action.className));
      case "cycleClass":
        return setBlockClass((current) => cycledClass(current, action.step));
    }
  };

  const onEditorKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (session.current) countKey(session.current, event.key, Date.now());
    const editor = editorRef.current;
    if (!editor) return;
    const action = editingAction(event, {
      scriptMode: modes.script,
      smartQuotes: props.smartQuotes ?? writing.settings.smartQuotes,
      afterHyphen: event.key === "-" && previousCharIsHyphen(editor),
    });
    if (!action) return;
    event.preventDefault();
    perform(action);
  };

  const onPaste = (event: ClipboardEvent<HTMLDivElement>) => {
    event.preventDefault();
    const html = event.clipboardData.getData("text/html");
    const text = event.clipboardData.getData("text/plain");
    if (session.current) countPaste(session.current, text);
    if (html) runCommand("insertHTML", cleanPastedHtml(html));
    else runCommand("insertText", text);
    afterInput();
  };

  const runFind = (value: string) => {
    setQuery(value);
    const editor = editorRef.current;
    if (!editor) return;
    clearMatchHighlights(editor);
    const count = value.trim() ? highlightMatches(editor, value) : 0;
    setMatchCount(count);
    setCurrentMatchIndex(count > 0 ? 0 : -1);
    if (count > 0) setCurrentMatch(editor, 0);
  };

  const stepMatch = (step: 1 | -1) => {
    if (matchCount === 0 || !editorRef.current) return;
    const next = (currentMatch + step + matchCount) % matchCount;
    setCurrentMatchIndex(next);
    setCurrentMatch(editorRef.current, next);
  };

  const replaceCurrent = () => {
    const editor = editorRef.current;
    if (!editor || currentMatch < 0 || !replaceMatchAt(editor, currentMatch, replacement)) return;
    clearMatchHighlights(editor);
    const count = highlightMatches(editor, query);
    const next = Math.min(currentMatch, count - 1);
    setMatchCount(count);
    setCurrentMatchIndex(next);
    if (next >= 0) setCurrentMatch(editor, next);
    afterInput();
  };

  const replaceAll = () => {
    const editor = editorRef.current;
    if (!editor || !query.trim()) return;
    clearMatchHighlights(editor);
    replaceAllMatches(editor, query, replacement);
    setMatchCount(0);
    setCurrentMatchIndex(-1);
    afterInput();
  };

  const toggleCharacters = () => {
    const editor = editorRef.current;
    if (!editor) return;
    if (charsShown) clearCharacterHighlights(editor);
    else highlightCharacters(editor, request?.chars ?? []);
    setCharsShown(!charsShown);
  };

  const changeSynopsis = (value: string) => {
    setSynopsis(value);
    synopsisValue.current = value;
    if (synopsisTimer.current) clearTimeout(synopsisTimer.current);
    synopsisTimer.current = setTimeout(flushSynopsis, synopsisDelayMs);
  };

  const storeTarget = () => {
    const value = parseInt(targetText, 10);
    request?.onWordCountTargetChange?.(value > 0 ? value : null);
    if (!(value > 0)) setTargetText("");
  };

  /** Loads a note into the editor as opening a beat does; it is stored when the beat is saved. */
  const loadIntoEditor = (note: string) => {
    const editor = editorRef.current;
    if (!editor) return;
    editor.innerHTML = editorHtmlForNote(note);
    setChanges(null);
    afterInput();
    recountNow();
  };

  const editorHtmlNow = () => {
    const editor = editorRef.current!;
    stripSenseHighlights(editor);
    return cleanEditorHtml(editor.innerHTML);
  };

  const toggleChanges = () => {
    const opened = beat.current?.versions;
    if (changes || !opened) return setChanges(null);
    setChanges(trackChanges(openedNoteLines(opened.opened), editorLines(editorHtmlNow())));
  };

  const updateVersions = versions.beat?.versions.update;

  if (!open || !request) return null;
  const chars = (request.chars ?? []).filter(Boolean);
  const research = request.cardMode === "research";
  const dark = obsidian;
  const button = "rounded px-2 py-1 text-xs hover:bg-black/10 disabled:opacity-40";
  const pressed = (on: boolean) => (on ? " bg-black/15 font-semibold" : "");
  const showTarget = !!request.onWordCountTargetChange || !!request.wordCountTarget;
  const layout = { focus: writing.focus, split: split.state.kind === "open" };
  const sides = sidePanelWidths(panels, props, noteEditing, layout);
  const editorFont = { ...writing.editorStyle(modes.script), background: writing.look.editor };

  return (
    <div
      className="beat-modal-backdrop fixed inset-0 z-50 flex items-center justify-center bg-black/50"
      data-beat-writer
      onMouseDown={(event) => event.target === event.currentTarget && close()}
    >
      {wide && props.hasPrev && (
        <button
          type="button"
          className="absolute left-4 h-10 w-10 rounded-full bg-white/90 text-lg shadow"
          title={`← ${props.prevBeatTitle || "Previous beat"}`}
          aria-label="Previous beat"
          onClick={() => navigate(props.onNavigatePrev, -1)}
        >
          ←
        </button>
      )}
      <div
        ref={windowRef}
        role="dialog"
        aria-label={request.title || "Scene Notes"}
        className={`relative flex h-[92vh] w-[min(1100px,94vw)] flex-col overflow-hidden rounded-lg shadow-xl ${dark ? "bg-slate-900 text-slate-100" : "bg-white text-slate-900"} ${panels.tags ? "bw-markers-on" : ""} ${writing.focus ? "bw-focus" : ""} ${formatShown ? "bw-focus-format" : ""}`}
        style={sides.left + sides.right > 0 ? { width: `min(${1100 + sides.left + sides.right}px, 98vw)`, paddingLeft: sides.left, paddingRight: sides.right } : undefined}
      >
        <BeatWriterSidePanels
          panels={panels}
          request={request}
          scene={props}
          drafts={drafts}
          beatKey={key ?? ""}
          dark={dark}
          noteEditing={noteEditing}
          onNoteEditing={setNoteEditing}
          onPanels={setPanels}
          onClose={close}
          layout={layout}
        />
        <header className="flex items-start gap-2 border-b border-black/10 px-4 py-2">
          <BeatHeader
            request={request}
            onOpenTech={props.onOpenTech}
            charColors={props.charColors}
            dates={props.storyDates ?? {}}
            isDark={dark}
            badge={changes && <span className="shrink-0 rounded bg-emerald-100 px-1.5 py-0.5 text-xs text-emerald-800">Changes this session</span>}
          />
          <button type="button" className={button} aria-label="Close" onClick={close}>
            ✕
          </button>
        </header>
        {writing.focus && (
          <FocusStrip surface={writing} title={request.title || "Scene Notes"} wordLabel={wordCountLabel(words)} research={research} onPointerOver={() => setFormatShown(true)} />
        )}
        {panels.tags && storyTags.count === 0 && (
          <div className="px-4 py-1 text-xs opacity-70" data-story-tags-hint>
            Select text in your manuscript, right-click, and save it as a Story Question, Plot Point, Character Motivation, or Detail.
          </div>
        )}
        {research && (
          <div className="bg-red-600 px-4 py-1 text-xs text-white" data-banner>This content will not appear in the manuscript</div>
        )}
        <div className="flex items-start gap-3 px-4 pt-2" data-synopsis-row>
          {request.onSynopsisChange && (
            <textarea
              rows={2}
              aria-label="Beat Synopsis"
              className="min-w-0 flex-1 resize-none rounded border border-black/10 bg-transparent p-1 text-sm"
              placeholder={editorRef.current?.textContent?.slice(0, 100) || "Brief synopsis of this beat…"}
              value={synopsis}
              onChange={(event) => changeSynopsis(event.target.value)}
            />
          )}
          <div className="ml-auto shrink-0">
            <SensesRow senses={senses} words={words} threshold={props.sensoryThreshold ?? writing.settings.sensoryThreshold} />
          </div>
        </div>
        <div className="flex flex-wrap items-center gap-1 px-4 pt-2" data-tools-row>
          <button type="button" className={button + pressed(findOpen)} title="Find & Replace (⌘F)" onClick={() => (findOpen ? closeFind() : setFindOpen(true))}>
            Find &amp; Replace
          </button>
          {updateVersions && (
            <VersionsMenu
              list={versions.list}
              isDark={dark}
              buttonClassName={button}
              onSaveNow={() => {
                const html = editorHtmlNow();
                void updateVersions((list) => manualSnapshot(list, html));
              }}
              onRename={(ts, name) => void updateVersions((list) => renameSnapshot(list, ts, name))}
              onDelete={(ts) => void updateVersions((list) => deleteSnapshot(list, ts))}
              onRestore={(snapshot) => loadIntoEditor(snapshot.html)}
            />
          )}
          <button
            type="button"
            className={button + pressed(!!changes)}
            title={changes ? "Hide diff — return to editing" : "Track Changes — shows everything you've added or removed since opening this note"}
            onClick={toggleChanges}
          >
            {changes ? "Hide diff" : "Changes"}
          </button>
          {chars.length > 0 && (
            <button
              type="button"
              className={button + pressed(charsShown)}
              title={charsShown ? "Character names highlighted — click to remove" : `Highlight character names in the text (${chars.length} characters)`}
              onClick={toggleCharacters}
            >
              Characters
            </button>
          )}
          <SceneToolButtons panels={panels} onPanels={setPanels} tagCount={storyTags.count} request={request} scene={props} buttonClass={(on) => button + pressed(on)} />
          {props.navSeq && props.onBuildSplitRequest && (
            <button
              type="button"
              className={button + pressed(split.state.kind !== "closed")}
              title={split.state.kind === "open" ? "Close split view" : "Split View — open a second scene side by side"}
              onClick={() => (split.state.kind === "closed" ? split.openPicker("right") : split.close())}
            >
              {split.state.kind === "open" ? "Close Split" : "Split View"}
            </button>
          )}
          <button type="button" className={button + pressed(modes.book)} onClick={() => setStyle({ book: !modes.book, script: false })}>
            Book
          </button>
          <button type="button" className={button + pressed(modes.script)} onClick={() => setStyle({ book: false, script: !modes.script })}>
            Script
          </button>
          <SurfaceTools surface={writing} className={button} pressed={pressed} />
          <button type="button" className={button} title="Micro-Revision — read sentence by sentence" onClick={() => setMicroOpen(true)}>
            Micro-Revision
          </button>
          <SettingsButton surface={writing} className={button} pressed={pressed} />
        </div>
        <div className="flex flex-wrap items-center gap-1 px-4 pt-1" data-format-row onMouseLeave={() => setFormatShown(false)}>
          <button type="button" className={button + pressed(formats.bold)} title="Bold (⌘B)" onMouseDown={(e) => e.preventDefault()} onClick={() => format("bold")}>
            B
          </button>
          <button type="button" className={button + pressed(formats.italic)} title="Italic (⌘I)" onMouseDown={(e) => e.preventDefault()} onClick={() => format("italic")}>
            I
          </button>
          <button type="button" className={button + pressed(formats.underline)} title="Underline (⌘U)" onMouseDown={(e) => e.preventDefault()} onClick={() => format("underline")}>
            U
          </button>
          <button type="button" className={button} title="Align left (⌘⇧L)" onMouseDown={(e) => e.preventDefault()} onClick={() => format("justifyLeft")}>
            ⯇
          </button>
          <button type="button" className={button} title="Align centre (⌘⇧E)" onMouseDown={(e) => e.preventDefault()} onClick={() => format("justifyCenter")}>
            ≡
          </button>
          <button type="button" className={button} title="Align right (⌘⇧R)" onMouseDown={(e) => e.preventDefault()} onClick={() => format("justifyRight")}>
            ⯈
          </button>
          <button type="button" className={button} title="Heading (⌘⌥1)" onMouseDown={(e) => e.preventDefault()} onClick={() => format("formatBlock", "h2")}>
            H1
          </button>
          <button type="button" className={button} title="Sub-heading (⌘⌥2)" onMouseDown={(e) => e.preventDefault()} onClick={() => format("formatBlock", "h3")}>
            H2
          </button>
          <button type="button" className={button} title="Normal paragraph (⌘⌥0)" onMouseDown={(e) => e.preventDefault()} onClick={() => format("formatBlock", "p")}>
            ¶
          </button>
          <button type="button" className={button} title="Chapter title — centred, uppercase (⌘⌥3)" onMouseDown={(e) => e.preventDefault()} onClick={() => format("formatBlock", "h1")}>
            Ch
          </button>
          <button type="button" className={button} title="Bullet list" onMouseDown={(e) => e.preventDefault()} onClick={() => format("insertUnorderedList")}>
            • List
          </button>
          <button type="button" className={button} title="Numbered list" onMouseDown={(e) => e.preventDefault()} onClick={() => format("insertOrderedList")}>
            1. List
          </button>
          <button type="button" className={button + pressed(spellPanelOpen)} onMouseDown={(e) => e.preventDefault()} onClick={() => setSpellPanelOpen(true)}>
            Spell check
          </button>
          <span className="ml-auto text-xs opacity-70" data-word-count>
            {wordCountLabel(words)}
          </span>
          {showTarget && (
            <input
              className="w-14 rounded border border-black/10 bg-transparent px-1 text-xs"
              placeholder="—"
              title="Target word count"
              value={targetText}
              readOnly={!request.onWordCountTargetChange}
              onChange={(event) => setTargetText(event.target.value)}
              onBlur={storeTarget}
              onKeyDown={(event) => {
                if (event.key === "Enter") event.currentTarget.blur();
                if (event.key === "Escape") {
                  event.stopPropagation();
                  event.preventDefault();
                  setTargetText(request.wordCountTarget ? String(request.wordCountTarget) : "");
                }
              }}
            />
          )}
        </div>
        {modes.script && (
          <div className="flex flex-wrap items-center gap-1 px-4 pt-1 text-xs" data-script-row>
            {(
              [
                ["SLUG", "Scene heading (INT./EXT.) — ⌘⇧1", "s-slug"],
                ["Action", "Action / description — ⌘⇧2", "s-action"],
                ["CHAR", "Character name — ⌘⇧3", "s-char"],
                ["Dial", "Dialogue — ⌘⇧4", "s-dial"],
                ["(Paren)", "Parenthetical — ⌘⇧5", "s-paren"],
                ["TRANS", "Transition — ⌘⇧6", "s-trans"],
              ] as const
            ).map(([label, title, className]) => (
              <button
                key={className}
                type="button"
                className={button}
                title={title}
                onMouseDown={(e) => e.preventDefault()}
                onClick={() => setBlockClass((current) => toggledClass(current, className))}
              >
                {label}
              </button>
            ))}
            <span className="opacity-60">Tab cycles · ⌘⇧1-6 direct</span>
          </div>
        )}
        {findOpen && (
          <FindBar
            query={query}
            replacement={replacement}
            count={matchCount}
            current={currentMatch}
            onQuery={runFind}
            onReplacement={setReplacement}
            onStep={stepMatch}
            onReplace={replaceCurrent}
            onReplaceAll={replaceAll}
            onClose={closeFind}
          />
        )}
        <SplitLayout
          split={split}
          navSeq={props.navSeq}
          enabled={!!props.onBuildSplitRequest && !writing.focus}
          open={{ slotIdx: request.slotIdx, stackIdx: request.stackIdx ?? -1 }}
          editorClassName={`bw-editor mx-auto max-w-[46rem] ${modes.book ? "book-mode" : ""} ${modes.script ? "script-mode" : ""}`}
          editorStyle={editorFont}
        >
          <div
            className="relative min-h-0 min-w-0 flex-1 overflow-auto px-4 py-4"
            style={{ background: writing.look.column, ["--bw-surface-text" as string]: writing.look.text ?? undefined }}
            data-surface-text={writing.look.text ? writing.surface : undefined}
          >
            {empty && <div className="pointer-events-none absolute left-1/2 mx-auto w-full max-w-[46rem] -translate-x-1/2 px-4 opacity-40">Start writing…</div>}
            <div
              ref={editorRef}
              contentEditable
              suppressContentEditableWarning
              spellCheck
              role="textbox"
              aria-multiline="true"
              aria-label="Beat text"
              data-beat-editor
              className={`bw-editor mx-auto max-w-[46rem] outline-none ${modes.book ? "book-mode" : ""} ${modes.script ? "script-mode" : ""}`}
              style={{ ...editorFont, minHeight: "100%", display: changes ? "none" : undefined }}
              onKeyDown={onEditorKeyDown}
              onKeyUp={refreshFormats}
              onMouseUp={refreshFormats}
              onInput={() => {
                afterInput();
                spelling.schedule();
                writing.keepCaretCentred(editorRef.current?.parentElement ?? null);
              }}
              onMouseDown={storyTags.onMouseDown}
              onContextMenu={storyTags.onContextMenu}
              onPaste={onPaste}
              onDragStart={(event) => event.preventDefault()}
            />
            {changes && <ChangesView changes={changes} className="bw-editor mx-auto max-w-[46rem]" style={editorFont} />}
          </div>
        </SplitLayout>
        {changes && <ChangesFooter onContinue={() => setChanges(null)} onRevert={() => beat.current && loadIntoEditor(beat.current.versions.opened)} />}
        <SprintStrip ctx={props.sprint?.ctx ?? null} sprintWords={props.sprint?.wordsInSprint ?? 0} wordLabel={`${words.toLocaleString("en-US")} ${words === 1 ? "word" : "words"}`} research={research}>
          {writing.focus && <FocusZoom surface={writing} />}
        </SprintStrip>
      </div>
      {spelling.menu}
      {storyTags.element}
      {microOpen && (
        <MicroRevision
          editorRef={editorRef}
          bodyFont={writing.settings.bodyFont}
          bodySize={writing.settings.bodySize}
          lineHeight={writing.settings.lineHeight}
          isDark={writing.surface === "dark"}
          isSepia={writing.surface === "sepia"}
          isWarm={writing.look.name === "Warm"}
          onEdited={afterInput}
          onClose={() => {
            setMicroOpen(false);
            recountNow();
          }}
        />
      )}
      {writing.settingsOpen && <WritingSettingsPanel settings={writing.settings} onChange={writing.changeSettings} onClose={() => writing.setSettingsOpen(false)} />}
      {spellPanelOpen && (
        <SpellCheckPanel
          editorRef={editorRef}
          containerRef={windowRef}
          isDark={dark}
          onClose={() => {
            setSpellPanelOpen(false);
            spelling.checkNow();
          }}
        />
      )}
      {wide && props.hasNext && (
        <button
          type="button"
          className="absolute right-4 h-10 w-10 rounded-full bg-white/90 text-lg shadow"
          title={`${props.nextBeatTitle || "Next beat"} →`}
          aria-label="Next beat"
          onClick={() => navigate(props.onNavigateNext, 1)}
        >
          →
        </button>
      )}
    </div>
  );
}

interface FindBarProps {
  query: string;
  replacement: string;
  count: number;
  current: number;
  onQuery: (query: string) => void;
  onReplacement: (text: string) => void;
  onStep: (step: 1 | -1) => void;
  onReplace: () => void;
  onReplaceAll: () => void;
  onClose: () => void;
}

function FindBar(props: FindBarProps) {
  const counter = props.query.trim() ? (props.count === 0 ? "No match" : `${props.current + 1} / ${props.count}`) : "";
  const stopEscape = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "Escape") return false;
    event.preventDefault();
    props.onClose();
    return true;
  };
  return (
    <div className="flex flex-wrap items-center gap-1 px-4 pt-2 text-xs" data-find-bar>
      <input
        autoFocus
        className="rounded border border-black/10 bg-transparent px-1"
        placeholder="Find…"
        value={props.query}
        onChange={(event) => props.onQuery(event.target.value)}
        onKeyDown={(event) => {
          if (stopEscape(event)) return;
          if (event.key === "Enter") {
            event.preventDefault();
            props.onStep(event.shiftKey ? -1 : 1);
          }
        }}
      />
      <span className="min-w-12 opacity-70" data-find-counter>
        {counter}
      </span>
      <input
        className="rounded border border-black/10 bg-transparent px-1"
        placeholder="Replace with…"
        value={props.replacement}
        onChange={(event) => props.onReplacement(event.target.value)}
        onKeyDown={(event) => {
          if (stopEscape(event)) return;
          if (event.key === "Enter") {
            event.preventDefault();
            props.onReplace();
          }
        }}
      />
      <button type="button" className="rounded px-2 py-0.5 hover:bg-black/10" onClick={props.onReplace}>
        Replace
      </button>
      <button type="button" className="rounded px-2 py-0.5 hover:bg-black/10" disabled={!props.query.trim()} onClick={props.onReplaceAll}>
        All
      </button>
      <button type="button" className="rounded px-2 py-0.5 hover:bg-black/10" aria-label="Close find bar" onClick={props.onClose}>
        ✕
      </button>
    </div>
  );
}
