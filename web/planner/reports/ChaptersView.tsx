// Chapters & Word Count: words and reading time per chapter and act, what
// is drafted, and the longest, shortest and missing parts of the book.

import { describeStage, formatCount, formatReadingTime } from "../records/textFormat";
import { insight, type Insight } from "./insights";
import { BlocksInView } from "./blocksInView";
import { chapterLines, type ChapterBoard, type ChapterLine } from "./manuscript";
import type { ReportModel } from "./reportModel";
import { useReportProject } from "./reportProject";
import type { ReportViewProps } from "./reportView";
import { roman } from "./sceneRows";
import { EmptyText, Insights, Panel, SectionHeader, Tiles } from "./widgets";
import { largest } from "../records/lists";
import { counted } from "../text/counted";

const dash = (n: number, text: string) => (n > 0 ? text : "—");

const linesOfModel = new WeakMap<ReportModel, { board: ChapterBoard; lines: ChapterLine[]; most: number }>();
/** The chapter lines of the model's board, worked out once per board state. */
function linesOf(model: ReportModel, board: ChapterBoard) {
  const kept = linesOfModel.get(model);
  if (kept?.board === board) return kept;
  const lines = chapterLines(model.rows, board);
  const reading = { board, lines, most: largest(lines.map((line) => line.words), 1) };
  linesOfModel.set(model, reading);
  return reading;
}

export function ChaptersView({ model, openScene }: ReportViewProps) {
  const project = useReportProject();
  const header = (
    <SectionHeader
      title="Chapters & Word Count"
      subtitle="The everyday numbers: words and reading time per chapter and act, what is drafted, and how the book balances."
    />
  );
  if (!model.hasWords || !project) {
    return (
      <>
        {header}
        <EmptyText>No word counts recorded yet. Word counts populate as you write in the Beat Writer.</EmptyText>
      </>
    );
  }
  const total = model.totalWords;
  const target = project.board.targetWordCount;
  const { lines, most } = linesOf(model, project.board);
  const mostAct = largest(model.acts.map((act) => act.words), 1);
  const written = model.rows.filter((row) => row.words > 0);
  const longest = model.rows.reduce((best, row) => (row.words > best.words ? row : best), model.rows[0]);
  const shortest = written.reduce((best, row) => (row.words < best.words ? row : best), written[0]);
  const share = (words: number) => Math.round((words / total) * 100);
  const unwritten = model.acts.filter((act) => act.words === 0).map((act) => act.label);
  const readings: Insight[] = [
    insight("info", "Longest scene:", ` “${longest.title}” at ${counted(longest.words, "word", undefined, formatCount(longest.words))} (${share(longest.words)}% of the book).`),
  ];
  if (unwritten.length > 0) {
    const missing = target !== null && target > total ? target - total : 0;
    readings.push(
      insight("warn", `${unwritten.join(" & ")} ${unwritten.length > 1 ? "are" : "is"} unwritten.`, ` ${formatCount(missing)} remain against target.`),
    );
  }
  readings.push(
    insight(
      "good",
      `Average written scene is ${counted(Math.round(total / written.length), "word", undefined, formatCount(Math.round(total / written.length)))}.`,
      ` Shortest is “${shortest.title}” at ${formatCount(shortest.words)}.`,
    ),
  );
  return (
    <>
      {header}
      <Tiles
        tiles={[
          { label: "Total words", value: formatCount(total), sub: target ? `of ${formatCount(target)} target` : "no target set" },
          { label: "Reading time", value: formatReadingTime(total), sub: "at 250 wpm" },
          { label: "Drafted", value: model.drafted, unit: `/${model.rows.length}`, sub: `${model.rows.length - model.drafted} to write` },
          { label: "Avg written scene", value: model.drafted > 0 ? formatCount(Math.round(total / model.drafted)) : "—", sub: "words" },
        ]}
      />
      <Panel title="By chapter" note="reading order">
        <table className="rh-table" data-chapters>
          <thead>
            <tr>
              <th>#</th>
              <th>Chapter</th>
              <th>Act</th>
              <th>Words</th>
              <th />
              <th>Book</th>
              <th>Read</th>
              <th>Status</th>
            </tr>
          </thead>
          <tbody>
            {/* A book of thousands of scenes without chapters has a line for each. */}
            <BlocksInView
              count={lines.length}
              height={33}
              columns={8}
              entries={(from, to) =>
                lines.slice(from, to).map((line, j) => {
                  const k = from + j;
                  const stage = describeStage(line.status);
                  return (
                    <tr key={k} className={line.first === null ? undefined : "rh-clickable"} onClick={() => line.first !== null && openScene(line.first)}>
                      <td>{k + 1}</td>
                      <td>{line.name}</td>
                      <td>{roman(line.act)}</td>
                      <td>{dash(line.words, formatCount(line.words))}</td>
                      <td>
                        <span className="rh-bar">
                          <span className="rh-bar-fill" style={{ width: `${(line.words / most) * 100}%` }} />
                        </span>
                      </td>
                      <td>{dash(line.words, `${share(line.words)}%`)}</td>
                      <td>{dash(line.words, formatReadingTime(line.words))}</td>
                      <td className={stage.done ? "rh-done" : undefined}>{stage.label}</td>
                    </tr>
                  );
                })
              }
            />
          </tbody>
          <tfoot>
            <tr>
              <td />
              <td>{counted(lines.length, "chapter")}</td>
              <td />
              <td>{formatCount(total)}</td>
              <td />
              <td>100%</td>
              <td>{formatReadingTime(total)}</td>
              <td />
            </tr>
          </tfoot>
        </table>
      </Panel>
      <Panel title="Words by act">
        <div className="rh-acts">
          {model.acts.map((act) => (
            <div key={act.act} className="rh-act" data-act={act.act}>
              <span className="rh-act-label">{act.label}</span>
              <span className="rh-bar">
                <span className="rh-bar-fill" style={{ width: `${(act.words / mostAct) * 100}%` }} />
              </span>
              <span className="rh-act-figures">{act.words > 0 ? formatCount(act.words) : "to write"}</span>
            </div>
          ))}
        </div>
        <Insights lines={readings} />
      </Panel>
    </>
  );
}
