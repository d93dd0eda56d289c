// Draft Comparison: the writer picks an earlier project file, read on the
// device, and sees the scenes added, cut and changed in length, the word
// change and the threads opened and resolved since.

import { useMemo, useRef, useState } from "react";
import { compareDrafts, currentDraft, draftReadError, readDraftFile, type DraftSnapshot } from "./draftComparison";
import { useReportProject } from "./reportProject";
import type { ReportViewProps } from "./reportView";
import { EmptyText, Panel, SectionHeader, Tiles } from "./widgets";
import { counted } from "../text/counted";

const changedLimit = 25;
const signed = (n: number) => `${n >= 0 ? "+" : ""}${n.toLocaleString()}`;

export function DiffView({ model }: ReportViewProps) {
  const project = useReportProject();
  const input = useRef<HTMLInputElement>(null);
  const [chosen, setChosen] = useState<{ name: string; draft: DraftSnapshot | null } | null>(null);
  const choose = async (file: File | undefined) => {
    // Cleared so that choosing the same file again is a new choice.
    if (input.current) input.current.value = "";
    if (!file) return;
    let draft: DraftSnapshot | null = null;
    try {
      draft = readDraftFile(await file.text(), project?.boardId ?? null);
    } catch {
      draft = null;
    }
    setChosen({ name: file.name, draft });
  };
  const records = project?.records ?? { plantPayoffs: [], storyQuestions: [] };
  const earlier = chosen?.draft;
  const diff = useMemo(
    () => (earlier && project ? compareDrafts(currentDraft(model.rows, project.board, records), earlier) : null),
    [earlier, model, project, records],
  );
  return (
    <>
      <SectionHeader
        title="Draft Comparison"
        subtitle="Compare the open project against an earlier saved version to see exactly what changed: scenes added, cut, or grown, and threads opened or resolved. This view stays on screen; it is not part of the PDF export."
      />
      <div className="rh-panel rh-diff-pick">
        <button type="button" className="rh-button rh-button-main" onClick={() => input.current?.click()}>
          Choose an earlier .qlrc…
        </button>
        <input ref={input} type="file" accept=".qlrc,application/json" hidden data-diff-file onChange={(event) => void choose(event.target.files?.[0])} />
        {chosen && (
          <span data-diff-chosen>
            Comparing against <b>{chosen.name}</b>
          </span>
        )}
        {chosen && !chosen.draft && (
          <span className="rh-diff-error" role="alert">
            {draftReadError}
          </span>
        )}
      </div>
      {!chosen && (
        <EmptyText>
          Choose an earlier saved <b>.qlrc</b> file above to compare it against the project you have open. Nothing is uploaded; the file is read on
          your device.
        </EmptyText>
      )}
      {diff && (
        <>
          <Tiles
            tiles={[
              { label: "Word change", value: signed(diff.wordChange), sub: `${diff.scenesBefore} → ${counted(diff.scenesNow, "scene")}` },
              { label: "Scenes added", value: diff.added.length, sub: `${diff.removed.length} removed` },
              { label: "Threads", value: signed(diff.threadChange), sub: "plants + questions" },
              { label: "Newly resolved", value: diff.newlyResolved, sub: "paid off / answered" },
            ]}
          />
          <Panel title="Added scenes" note={diff.added.length}>
            {diff.added.length === 0 ? (
              <EmptyText>No new scenes since that draft.</EmptyText>
            ) : (
              <ul className="rh-list" data-diff="added">
                {diff.added.map((scene) => (
                  <li key={scene.key}>+ {scene.title}</li>
                ))}
              </ul>
            )}
          </Panel>
          <Panel title="Removed scenes" note={diff.removed.length}>
            {diff.removed.length === 0 ? (
              <EmptyText>No scenes were cut.</EmptyText>
            ) : (
              <ul className="rh-list" data-diff="removed">
                {diff.removed.map((scene) => (
                  <li key={scene.key}>− {scene.title}</li>
                ))}
              </ul>
            )}
          </Panel>
          {diff.changed.length > 0 && (
            <Panel title="Scenes that changed length" note="kept scenes, word delta">
              <ul className="rh-list" data-diff="changed">
                {diff.changed.slice(0, changedLimit).map((change, k) => (
                  <li key={k}>
                    {change.title} <b>{signed(change.delta)}w</b>
                  </li>
                ))}
              </ul>
            </Panel>
          )}
        </>
      )}
    </>
  );
}
