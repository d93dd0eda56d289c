// The full-window editor for one beat's prose. The host composes the parts
// of beatWriter/: the session bookkeeping of the open beat, the editing
// surface and its commands, the tools and formatting rows, Find & Replace,
// and the side panels, with the header, the split view and the panels the
// rows open.

import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { DialogFrame } from "../../platform/DialogFrame";
import { useTheme } from "../../platform/theme";
import { legacySnapshotKey } from "../storage/beatSnapshots";
import { openingBeatId } from "../records/sharedBeatIds";
import { cleanEditorHtml, stripSenseHighlights } from "../text/editorHtml";
import { htmlToText, noteLine, textOpening } from "../text/noteText";
import { editorHtmlForNote } from "../board/beatNote";
import { BeatNavButton, beatNavRoom } from "./beatWriter/BeatNavButton";
import { BeatWriterSidePanels, initialWriterPanels, sidePanelWidths } from "./beatWriter/BeatWriterSidePanels";
import { clearCharacterHighlights, highlightCharacters } from "./beatWriter/characterHighlight";
import { EditingSurface } from "./beatWriter/EditingSurface";
import type { BeatWriterProps } from "./beatWriter/beatWriterProps";
import { beatKey, modesOf, runCommand, styleOf, type WriterModes } from "./beatWriter/editorCommands";
import { FindBar } from "./beatWriter/FindBar";
import { FormatRow, ScriptRow } from "./beatWriter/FormatRow";
import { editorWordCount, wordCountLabel } from "./beatWriter/recount";
import { counted } from "../text/counted";
import { reportOpenProse } from "../store/openProse";
import { ToolsRow } from "./beatWriter/ToolsRow";
import { useBeatFields } from "./beatWriter/useBeatFields";
import { useBeatSession } from "./beatWriter/useBeatSession";
import { useEditorCommands } from "./beatWriter/useEditorCommands";
import { useFind } from "./beatWriter/useFind";
import { usePageHidden } from "./beatWriter/usePageHidden";
import { hasSceneContext, useSceneDrafts } from "./beatWriter/useSceneDrafts";
import { clearMatchHighlights } from "./findHighlights";
import { BeatHeader } from "./header/BeatHeader";
import { MicroRevision } from "./microRevision/MicroRevision";
import { SensesRow, useSenses } from "./senses/SensesRow";
import { FocusStrip, FocusZoom } from "./settings/SurfaceTools";
import { SprintStrip } from "./settings/SprintStrip";
import { useWritingSurface } from "./settings/useWritingSurface";
import { WritingSettingsPanel } from "./settings/WritingSettingsPanel";
import "./settings/surfaces.css";
import { useSplitView } from "./split/useSplitView";
import { SpellCheckPanel } from "./spelling/SpellCheckPanel";
import { useInlineSpelling } from "./spelling/useInlineSpelling";
import { motivationItems } from "./storyTags/markerItems";
import { useStoryTags } from "./storyTags/useStoryTags";
import { ChangesFooter } from "./versions/ChangesView";
import { editorLines, openedNoteLines, trackChanges, type TrackedChanges } from "./versions/trackChanges";
import { openBeat, useBeatVersions } from "./versions/useBeatVersions";
import "./noteMarkup.css";


const recountDelayMs = 300;
const focusDelayMs = 60;

/** The full-window editor for one beat's prose. Renders nothing while closed. */
export function BeatWriter(props: BeatWriterProps) {
  const { open, request } = props;
  const obsidian = useTheme().theme === "obsidian";
  const editorRef = useRef<HTMLDivElement>(null);
  const windowRef = useRef<HTMLDivElement>(null);
  const propsRef = useRef(props);
  propsRef.current = props;

  const { beat, session, saveBeat, endSession, markUnsaved } = useBeatSession(props);
  const recountTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const openRequest = useCallback(() => beat.current?.request ?? null, [beat]);
  const fields = useBeatFields(openRequest);

  const [words, setWords] = useState(0);
  const [empty, setEmpty] = useState(true);
  const [modes, setModes] = useState(() => modesOf(props.writingStyle));
  const [charsShown, setCharsShown] = useState(false);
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
  usePageHidden(open && !!request);

  useEffect(() => setModes(modesOf(props.writingStyle)), [props.writingStyle]);

  useEffect(() => {
    const onResize = () => setWide(window.innerWidth >= 1100);
    window.addEventListener("resize", onResize);
    return () => window.removeEventListener("resize", onResize);
  }, []);

  // The words in the editor count as written while the writer types (the sprint reads them).
  const [proseOwner] = useState(() => ({}));
  const recountNow = useCallback(() => {
    const editor = editorRef.current;
    if (!editor) return;
    const count = editorWordCount(editor.innerHTML);
    setWords(count);
    const opened = beat.current?.request;
    reportOpenProse(proseOwner, opened ? { slotIdx: opened.slotIdx, stackIdx: opened.stackIdx ?? -1, words: count } : null);
    setEmpty((editor.textContent ?? "").trim() === "" && !editor.querySelector("img, hr, li"));
    stripSenseHighlights(editor);
    recountSenses(htmlToText(editor.innerHTML));
    recountTags();
  }, [recountSenses, recountTags, beat, proseOwner]);

  const scheduleRecount = useCallback(() => {
    if (recountTimer.current) clearTimeout(recountTimer.current);
    recountTimer.current = setTimeout(recountNow, recountDelayMs);
  }, [recountNow]);

  useEffect(
    () => () => {
      if (recountTimer.current) clearTimeout(recountTimer.current);
    },
    [],
  );
  useEffect(() => () => reportOpenProse(proseOwner, null), [proseOwner]);

  const afterInput = () => {
    markUnsaved();
    scheduleRecount();
    setEmpty(false);
  };

  const find = useFind(editorRef, () => afterInput());
  const resetFind = find.reset;
  const setFindShown = find.setShown;
  const loadFields = fields.load;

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
      reportOpenProse(proseOwner, null);
      versions.open(null);
      return;
    }
    setFindShown(false);
    resetFind();
    setCharsShown(false);
    loadFields(current);
    editor.innerHTML = editorHtmlForNote(current.note);
    runCommand("defaultParagraphSeparator", "p");
    const { beatId, copyFrom } = openingBeatId(current.note, (id) => !!propsRef.current.beatIdTaken?.(id, current));
    const legacyKey = legacySnapshotKey(current.slotIdx, current.stackIdx);
    const opened = openBeat(beatId, current.note, legacyKey, cleanEditorHtml(editor.innerHTML), copyFrom);
    beat.current = { request: current, beatId, editor, unsaved: true, versions: opened };
    versions.open(opened);
    setPanels((shown) => ({ ...shown, context: shown.context || hasSceneContext(current), notes: shown.notes || !!current.openNotes }));
    recountNow();
    // A dialog opened over the writer meanwhile (micro-revision) keeps the focus it took.
    const focus = setTimeout(() => {
      const dialog = document.activeElement?.closest('[role="dialog"]');
      if (!dialog || dialog.contains(editor)) editor.focus();
    }, focusDelayMs);
    return () => clearTimeout(focus);
  }, [key, recountNow, saveBeat, versions.open, closeSplit, beat, setFindShown, resetFind, loadFields, proseOwner]);

  const flushDrafts = drafts.flush;
  const flushSynopsis = fields.flushSynopsis;
  const close = useCallback(() => {
    closeSplit();
    flushDrafts();
    flushSynopsis();
    saveBeat();
    if (editorRef.current) clearMatchHighlights(editorRef.current);
    setFindShown(false);
    setChanges(null);
    endSession();
    beat.current = null;
    propsRef.current.onClose();
  }, [saveBeat, endSession, flushSynopsis, flushDrafts, closeSplit, setFindShown, beat]);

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

  const closeFind = find.close;
  useEffect(() => {
    if (!open) return;
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key !== "Escape" || event.defaultPrevented) return;
      event.preventDefault();
      if (find.shown) closeFind();
      else if (panels.tags) setPanels((shown) => ({ ...shown, tags: false }));
      else close();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [open, find.shown, close, closeFind, panels.tags]);

  const spelling = useInlineSpelling(editorRef, { dark: obsidian, onEdited: afterInput });
  const scheduleSpelling = spelling.schedule;
  const stopSpelling = spelling.stop;
  useEffect(() => {
    setSpellPanelOpen(false);
    if (key) scheduleSpelling();
    else stopSpelling();
  }, [key, scheduleSpelling, stopSpelling]);

  const setStyle = (next: WriterModes) => {
    setModes(next);
    propsRef.current.onWritingStyleChange?.(styleOf(next));
  };

  const commands = useEditorCommands(editorRef, {
    modes,
    setStyle,
    smartQuotes: props.smartQuotes ?? writing.settings.smartQuotes,
    toggleFind: find.toggle,
    session,
    onEdited: afterInput,
  });

  const toggleCharacters = () => {
    const editor = editorRef.current;
    if (!editor) return;
    if (charsShown) clearCharacterHighlights(editor);
    else highlightCharacters(editor, request?.chars ?? []);
    setCharsShown(!charsShown);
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
  const research = request.cardMode === "research";
  const dark = obsidian;
  const button = "rounded px-2 py-1 text-xs hover:bg-black/10 disabled:opacity-40";
  const pressed = (on: boolean) => (on ? " bg-black/15 font-semibold" : "");
  const layout = { focus: writing.focus, split: split.state.kind === "open" };
  const sides = sidePanelWidths(panels, props, noteEditing, layout);
  // The previous and next beat buttons stand beside the window, so the window leaves room for them on both sides.
  const navShown = wide && !writing.focus;
  const widest = navShown ? `calc(100vw - ${2 * beatNavRoom}px)` : sides.left + sides.right > 0 ? "98vw" : "94vw";
  const editorFont = { ...writing.editorStyle(modes.script), background: writing.look.editor };

  return (
    // Escape steps back through the writer's own layers first (the listener
    // above), so the frame leaves that key to it. The dialog holds the beat
    // buttons and the panels beside the window; the buttons are placed
    // against the backdrop.
    <DialogFrame
      onCancel={close}
      closeOnEscape={false}
      label={request.title || "Scene Notes"}
      backdropClassName="beat-modal-backdrop fixed inset-0 z-50 flex items-center justify-center bg-black/50"
      backdropProps={{ "data-beat-writer": true }}
      className="flex items-center justify-center"
    >
      {navShown && props.hasPrev && <BeatNavButton step={-1} beatTitle={props.prevBeatTitle} onClick={() => navigate(props.onNavigatePrev, -1)} />}
      <div
        ref={windowRef}
        className={`relative flex h-[92vh] flex-col rounded-lg shadow-xl ${dark ? "bg-slate-900 text-slate-100" : "bg-white text-slate-900"} ${panels.tags ? "bw-markers-on" : ""} ${writing.focus ? "bw-focus" : ""} ${formatShown ? "bw-focus-format" : ""}`}
        style={{ width: `min(${1100 + sides.left + sides.right}px, ${widest})`, paddingLeft: sides.left, paddingRight: sides.right }}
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
              placeholder={(!fields.synopsis && textOpening(noteLine(editorRef.current?.innerText), 100)) || "Brief synopsis of this beat…"}
              value={fields.synopsis}
              onChange={(event) => fields.changeSynopsis(event.target.value)}
            />
          )}
          <div className="ml-auto shrink-0">
            <SensesRow senses={senses} words={words} threshold={props.sensoryThreshold ?? writing.settings.sensoryThreshold} />
          </div>
        </div>
        <ToolsRow
          button={button}
          pressed={pressed}
          dark={dark}
          request={request}
          scene={props}
          findShown={find.shown}
          onToggleFind={find.toggle}
          versions={updateVersions ? { list: versions.list, update: updateVersions } : null}
          editorHtml={editorHtmlNow}
          onRestore={loadIntoEditor}
          changesShown={!!changes}
          onToggleChanges={toggleChanges}
          charsShown={charsShown}
          onToggleCharacters={toggleCharacters}
          panels={panels}
          onPanels={setPanels}
          tagCount={storyTags.count}
          split={split}
          navSeq={props.navSeq}
          canSplit={!!props.onBuildSplitRequest}
          modes={modes}
          onModes={setStyle}
          surface={writing}
          onMicroRevision={() => setMicroOpen(true)}
        />
        <FormatRow
          button={button}
          pressed={pressed}
          commands={commands}
          words={words}
          spellPanelOpen={spellPanelOpen}
          onSpellCheck={() => setSpellPanelOpen(true)}
          request={request}
          targetText={fields.targetText}
          onTargetText={fields.setTargetText}
          onStoreTarget={() => fields.storeTarget(request)}
          onFormatLeave={() => setFormatShown(false)}
        />
        {modes.script && <ScriptRow button={button} commands={commands} />}
        {find.shown && (
          <FindBar
            query={find.query}
            replacement={find.replacement}
            count={find.count}
            current={find.current}
            onQuery={find.run}
            onReplacement={find.setReplacement}
            onStep={find.step}
            onReplace={find.replaceCurrent}
            onReplaceAll={find.replaceAll}
            onClose={find.close}
          />
        )}
        <EditingSurface
          editorRef={editorRef}
          modes={modes}
          surface={writing}
          editorFont={editorFont}
          empty={empty}
          changes={changes}
          commands={commands}
          split={split}
          navSeq={props.navSeq}
          splitEnabled={!!props.onBuildSplitRequest && !writing.focus}
          open={{ slotIdx: request.slotIdx, stackIdx: request.stackIdx ?? -1 }}
          onInput={() => {
            afterInput();
            spelling.schedule();
            writing.keepCaretCentred(editorRef.current?.parentElement ?? null);
          }}
          onMouseDown={storyTags.onMouseDown}
          onContextMenu={storyTags.onContextMenu}
        />
        {changes && <ChangesFooter onContinue={() => setChanges(null)} onRevert={() => beat.current && loadIntoEditor(beat.current.versions.opened)} />}
        <SprintStrip ctx={props.sprint?.ctx ?? null} sprintWords={props.sprint?.wordsInSprint ?? 0} wordLabel={counted(words, "word", undefined, words.toLocaleString("en-US"))} research={research}>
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
      {navShown && props.hasNext && <BeatNavButton step={1} beatTitle={props.nextBeatTitle} onClick={() => navigate(props.onNavigateNext, 1)} />}
    </DialogFrame>
  );
}
