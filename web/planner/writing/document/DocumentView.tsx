// The manuscript of the active board: every listed beat's page in chapter
// order as one continuous, editable text, with the outline on the left.
// Pages save 800 ms after the writer pauses; everything waiting is written
// when the view closes or anything saves, replaces or switches the board.

import { Fragment, useCallback, useEffect, useMemo, useRef, useState } from "react";
import { SprintBarPlace } from "../../goals/SprintPlaces";
import type { PageSprint } from "../../goals/useSprintTimer";
import { registerBeatWriterFlush } from "../../store/beatWriterFlush";
import { editorHtmlForNote } from "../../board/beatNote";
import "../noteMarkup.css";
import { BeatPage } from "./BeatPage";
import { DocumentOutline } from "./DocumentOutline";
import { DocumentToolbar, type FormatCommand } from "./DocumentToolbar";
import type { ListedBeat } from "./manuscriptBeats";
import { leftOutNotice } from "./leftOutNotice";
import { manuscriptCounts } from "./manuscriptCounts";
import { exportFileName, markdownText, opmlText, type ExportedBeat } from "./manuscriptExports";
import { ManuscriptFindBar } from "./ManuscriptFindBar";
import { createPageSaves, type PageTarget } from "./pageSaves";
import { SceneInfoPanel, type SceneInfo } from "./SceneInfoPanel";
import { useFocusToolbar } from "./useFocusToolbar";
import { useManuscriptFind } from "./useManuscriptFind";
import { withData } from "./withData";
import { readFontSize, readLineSpacing, steppedFontSize, steppedLineSpacing, storeFontSize, storeLineSpacing } from "./pageSettings";

type SaveOutcome = "written" | "cancelled" | "failed";

export interface DocumentViewProps {
  /** The board the beats are on; a page's save goes to this board only. */
  boardId: string;
  plannerName: string;
  allChapterNamesOrdered: readonly string[];
  beats: readonly ListedBeat[];
  targetWordCount: number | null;
  filterActive: boolean;
  onOpenFilter?: () => void;
  /** The page's sprint: the toolbar's "⏱ Sprint" shows and hides its bar at the bottom. */
  sprint?: PageSprint;
  /** Stores a page's note on the beat it was typed in. */
  onSaveBeat(target: PageTarget, note: string): void;
  saveTextFile(text: string, fileName: string, filterName: string, extensions: string[]): Promise<SaveOutcome>;
  /** The application theme is dark. */
  darkTheme: boolean;
  /** Opens Compile Manuscript over the view. */
  onCompile?: () => void;
  /** The scene information of a beat, for the panel beside the pages. */
  sceneInfo?: (beat: ListedBeat) => SceneInfo;
  /** Scenes with prose that no chapter lists, so the manuscript leaves them out. */
  leftOut?: number;
  onClose(): void;
}

const typewriterSlackPx = 40;
export const nothingToExportNotice = "There is nothing to export: the manuscript has no beats yet.";

const pageKeyOf = (boardId: string, beat: ListedBeat) => `${boardId}|${beat.cardUid ? `card:${beat.cardUid}` : beat.id}`;

function runCommand(command: string, value?: string): void {
  try {
    document.execCommand(command, false, value);
  } catch {
    // A command the engine refuses changes nothing.
  }
}

export function DocumentView(props: DocumentViewProps) {
  const { beats, boardId } = props;
  const [fontSize, setFontSize] = useState(readFontSize);
  const [lineSpacing, setLineSpacing] = useState(readLineSpacing);
  const [titlesShown, setTitlesShown] = useState(false);
  const [dark, setDark] = useState(props.darkTheme);
  const [focus, setFocus] = useState(false);
  const [typewriter, setTypewriter] = useState(false);
  const [activeBeatId, setActiveBeatId] = useState<string | null>(null);
  const [sceneInfoOpen, setSceneInfoOpen] = useState(false);
  const [sceneChar, setSceneChar] = useState<string | null>(null);
  const [notice, setNotice] = useState<string | null>(null);

  const latest = useRef(props);
  latest.current = props;
  const manuscript = useRef<HTMLDivElement>(null);
  const caretPage = useRef<string | null>(null);
  const [saves] = useState(() => createPageSaves((target, note) => latest.current.onSaveBeat(target, note)));

  const targets = useMemo(() => new Map(beats.map((beat) => [pageKeyOf(boardId, beat), { boardId, beat } satisfies PageTarget])), [beats, boardId]);
  const targetsRef = useRef(targets);
  targetsRef.current = targets;
  useEffect(() => {
    for (const [key, target] of targets) saves.retarget(key, target);
  }, [targets, saves]);

  const counts = useMemo(() => manuscriptCounts(beats), [beats]);

  const onElement = useCallback(
    (key: string, element: HTMLDivElement | null) => {
      const target = targetsRef.current.get(key);
      if (element && target) saves.attach(key, element, target);
      else saves.detach(key);
    },
    [saves],
  );

  const onInput = useCallback(
    (key: string) => {
      saves.input(key);
      if (!typewriterRef.current) return;
      const column = manuscript.current;
      const page = column && withData(column, "docPage", key);
      if (!page || !column) return;
      const box = page.getBoundingClientRect();
      const view = column.getBoundingClientRect();
      const distance = box.top + box.height / 2 - (view.top + view.height / 2);
      if (Math.abs(distance) > typewriterSlackPx) column.scrollBy({ top: distance, behavior: "smooth" });
    },
    [saves],
  );
  const typewriterRef = useRef(typewriter);
  typewriterRef.current = typewriter;

  const onFocusPage = useCallback((key: string) => {
    caretPage.current = key;
  }, []);

  // Whatever saves, replaces or switches the board writes the waiting pages first; so does closing.
  useEffect(() => registerBeatWriterFlush(saves.flush), [saves]);
  useEffect(() => () => saves.flush(), [saves]);

  const close = useCallback(() => {
    saves.flush();
    latest.current.onClose();
  }, [saves]);

  const pages = () => Array.from(manuscript.current?.querySelectorAll<HTMLElement>("[data-doc-page]") ?? []);
  const find = useManuscriptFind(pages, (page) => {
    const key = saves.keyOf(page);
    if (key) saves.save(key);
  });
  const { toggle: toggleFind, openRef: findOpenRef } = find;

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      // Keys meant for a dialog over the view (the beat filter) are its own.
      if (event.target instanceof Element && event.target.closest('[role="dialog"]')) return;
      if (event.key === "Escape" && !findOpenRef.current) {
        event.preventDefault();
        event.stopPropagation();
        close();
      } else if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === "f") {
        event.preventDefault();
        event.stopPropagation();
        toggleFind();
      }
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [close, toggleFind, findOpenRef]);

  const focusToolbar = useFocusToolbar(focus);

  // The active beat: the last whose page starts at or above 15 % down the visible column.
  const scrollFrame = useRef<number | null>(null);
  const onScroll = () => {
    if (scrollFrame.current !== null) return;
    scrollFrame.current = requestAnimationFrame(() => {
      scrollFrame.current = null;
      const column = manuscript.current;
      if (!column) return;
      const line = column.getBoundingClientRect().top + column.clientHeight * 0.15;
      let active: string | null = null;
      for (const block of Array.from(column.querySelectorAll<HTMLElement>("[data-doc-beat]"))) {
        if (block.getBoundingClientRect().top <= line) active = block.dataset.docBeat!;
        else break;
      }
      setActiveBeatId(active ?? latest.current.beats[0]?.id ?? null);
    });
  };
  useEffect(() => () => {
    if (scrollFrame.current !== null) cancelAnimationFrame(scrollFrame.current);
  }, []);

  const showBeat = (beatId: string) => {
    const column = manuscript.current;
    const block = column && withData(column, "docBeat", beatId);
    if (!column || !block) return;
    column.scrollTo({ top: column.scrollTop + block.getBoundingClientRect().top - column.getBoundingClientRect().top, behavior: "smooth" });
    setActiveBeatId(beatId);
  };

  const format = (command: FormatCommand) => {
    const key = caretPage.current;
    if (!key) return;
    if (command === "heading") runCommand("formatBlock", "<h2>");
    else if (command === "paragraph") runCommand("formatBlock", "<p>");
    else runCommand(command);
    saves.input(key);
  };

  const changeFontSize = (direction: 1 | -1) => {
    const next = steppedFontSize(fontSize, direction);
    setFontSize(next);
    storeFontSize(next);
  };
  const changeLineSpacing = (direction: 1 | -1) => {
    const next = steppedLineSpacing(lineSpacing, direction);
    setLineSpacing(next);
    storeLineSpacing(next);
  };

  const exportedBeats = (): ExportedBeat[] =>
    beats.map((beat) => ({
      chapterName: beat.chapterName,
      title: beat.title,
      html: saves.htmlOf(pageKeyOf(boardId, beat)) ?? editorHtmlForNote(beat.note),
    }));
  const exportAs = async (kind: "opml" | "md") => {
    saves.flush();
    // A file of headings alone would pass for a manuscript that lost its text.
    if (beats.length === 0) {
      setNotice(nothingToExportNotice);
      return;
    }
    const text =
      kind === "opml" ? opmlText(props.plannerName, props.allChapterNamesOrdered, exportedBeats()) : markdownText(props.plannerName, exportedBeats(), titlesShown);
    const outcome = await props.saveTextFile(text, exportFileName(props.plannerName, kind), "File", [kind]);
    setNotice(outcome === "failed" ? "The file could not be written." : null);
  };

  const noChapters = props.allChapterNamesOrdered.length === 0;
  const sceneBeat = beats.find((beat) => beat.id === activeBeatId) ?? beats[0] ?? null;
  const muted = dark ? "text-slate-400" : "text-slate-600";
  return (
    <div
      data-document-view
      data-dark={dark || undefined}
      className={`doc-view-overlay fixed inset-0 z-50 flex flex-col ${dark ? "bg-slate-950 text-slate-100" : "bg-[#faf8f3] text-slate-800"}`}
      onMouseMove={focusToolbar.onPointerMove}
    >
      <DocumentToolbar
        dark={dark}
        titlesShown={titlesShown}
        focus={focus}
        typewriter={typewriter}
        findOpen={find.open}
        fontSize={fontSize}
        lineSpacing={lineSpacing}
        filterActive={props.filterActive}
        hidden={focusToolbar.hidden}
        onFormat={format}
        onToggleTitles={() => setTitlesShown((v) => !v)}
        onToggleDark={() => setDark((v) => !v)}
        onToggleFocus={() => setFocus((v) => !v)}
        onToggleTypewriter={() => setTypewriter((v) => !v)}
        onToggleFind={toggleFind}
        onFontSize={changeFontSize}
        onLineSpacing={changeLineSpacing}
        onOpenFilter={props.onOpenFilter}
        sceneInfoOpen={sceneInfoOpen}
        onToggleSceneInfo={props.sceneInfo && (() => setSceneInfoOpen((v) => !v))}
        sprintOpen={props.sprint?.ctx.open}
        onToggleSprint={props.sprint && (() => props.sprint!.ctx.setOpen(!props.sprint!.ctx.open))}
        onCompile={
          props.onCompile &&
          (() => {
            saves.flush();
            props.onCompile?.();
          })
        }
        onExportOpml={() => void exportAs("opml")}
        onExportMarkdown={() => void exportAs("md")}
        onClose={close}
      />
      {notice && (
        <div role="status" className={`border-b px-4 py-1 text-center text-sm ${dark ? "border-slate-700" : "border-slate-200"}`}>
          {notice}
        </div>
      )}
      {find.open && <ManuscriptFindBar {...find.bar} dark={dark} />}
      {leftOutNotice(props.leftOut ?? 0, "manuscript") && (
        <div data-doc-left-out role="note" className={`border-b px-4 py-1.5 text-center text-sm ${dark ? "border-slate-700 bg-amber-950/40" : "border-amber-200 bg-amber-50"}`}>
          {leftOutNotice(props.leftOut ?? 0, "manuscript")}
        </div>
      )}
      {noChapters ? (
        <div data-doc-no-chapters className="m-auto max-w-md text-center">
          <h2 className="mb-3 text-xl font-semibold">Slow down a moment</h2>
          <p className={`mb-5 ${muted}`}>
            There are no chapters here yet. Set them up by labelling them in Develop or build them in Chapters before this step, then come back and write.
          </p>
          <button type="button" className="rounded bg-indigo-600 px-4 py-2 text-white" onClick={close}>
            Back
          </button>
        </div>
      ) : (
        <div className="flex min-h-0 flex-1">
          {!focus && (
            <DocumentOutline
              plannerName={props.plannerName}
              chapters={props.allChapterNamesOrdered}
              beats={beats}
              counts={counts}
              targetWordCount={props.targetWordCount}
              filterActive={props.filterActive}
              activeBeatId={activeBeatId ?? beats[0]?.id ?? null}
              dark={dark}
              onShowBeat={showBeat}
            />
          )}
          <div ref={manuscript} data-doc-manuscript className="min-w-0 flex-1 overflow-y-auto" onScroll={onScroll}>
            <div className="mx-auto max-w-[720px] px-[52px] pb-20 pt-12">
              {beats.length === 0 && <p className={`text-center ${muted}`}>No beats found. Add scene notes in Chapters to populate the manuscript.</p>}
              {beats.map((beat, at) => {
                const previous = beats[at - 1];
                const newChapter = !previous || previous.chapterName !== beat.chapterName;
                const key = pageKeyOf(boardId, beat);
                return (
                  <Fragment key={key}>
                    {newChapter ? (
                      <h2 className="text-center font-semibold" style={{ fontSize: fontSize * 1.35, marginTop: at === 0 ? 0 : "2.8em", marginBottom: "1em", fontFamily: "Georgia, serif" }}>
                        {beat.chapterName}
                      </h2>
                    ) : focus ? (
                      <div className={`my-6 text-center tracking-[0.5em] ${muted}`}>* * *</div>
                    ) : (
                      <div className={`my-6 flex items-center gap-3 text-xs ${muted}`}>
                        <span className="h-px flex-1 bg-current opacity-30" />
                        <span>{previous.title}</span>
                        <span className="h-px flex-1 bg-current opacity-30" />
                      </div>
                    )}
                    {/* Pages out of view skip layout and paint, so typing stays quick in a long manuscript. */}
                    <div data-doc-beat={beat.id} style={{ contentVisibility: "auto", containIntrinsicSize: "auto 400px" }}>
                      {titlesShown && (
                        <h3 className="mb-2 font-semibold" style={{ fontSize: fontSize * 1.05 }}>
                          {beat.title}
                        </h3>
                      )}
                      {beat.povChar && (
                        <div className={`mb-1 text-xs uppercase tracking-wide ${muted}`}>
                          POV <span className="font-semibold">{beat.povChar}</span>
                        </div>
                      )}
                      <BeatPage
                        pageKey={key}
                        note={beat.note}
                        fontSize={fontSize}
                        lineSpacing={lineSpacing}
                        dark={dark}
                        onElement={onElement}
                        onInput={onInput}
                        onFocus={onFocusPage}
                      />
                    </div>
                  </Fragment>
                );
              })}
            </div>
          </div>
          {props.sceneInfo && sceneInfoOpen && !focus && sceneBeat && (
            <SceneInfoPanel info={props.sceneInfo(sceneBeat)} dark={dark} activeChar={sceneChar} onSetChar={setSceneChar} onClose={() => setSceneInfoOpen(false)} />
          )}
        </div>
      )}
      {props.sprint && <SprintBarPlace sprint={props.sprint} waveformOpen={false} />}
    </div>
  );
}
