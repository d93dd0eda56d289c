// The New Project dialog: the starters by kind of work, each with a diagram
// of its acts, and the switch that starts the project's writing record.

import { lazy, Suspense, useState } from "react";
import { WritingRecordExplainer } from "./WritingRecordExplainer";
import { projectKinds, projectStarters, type ProjectKindId, type ProjectStarter, type StarterTrack } from "./projectStarters";
import { actSegments, starterFooter, starterTags } from "./starterTexts";
import { DialogFrame } from "../../platform/DialogFrame";

// The demonstration is the reports overlay's Writing Record, a chunk of its own.
const WritingRecordDemo = lazy(() => import("../reports/WritingRecordDemo").then((m) => ({ default: m.WritingRecordDemo })));

export interface NewProjectDialogProps {
  onSelect: (starter: ProjectStarter, options: { keepRecord: boolean }) => void;
  onClose: () => void;
  isDark: boolean;
}

function ActDiagram({ track }: { track: Pick<StarterTrack, "slotCount" | "actMarkers" | "actLabels"> }) {
  const segments = actSegments(track);
  if (segments.length === 0) return null;
  return (
    <div data-act-diagram className="flex h-[7px] w-full overflow-hidden rounded-full">
      {segments.map((segment, i) => (
        <span key={i} style={{ width: `${segment.share * 100}%`, background: segment.color }} />
      ))}
    </div>
  );
}

export function NewProjectDialog({ onSelect, onClose, isDark }: NewProjectDialogProps) {
  const [kind, setKind] = useState<ProjectKindId>("empty");
  const [chosen, setChosen] = useState<ProjectStarter | null>(projectStarters[0]);
  const [keepRecord, setKeepRecord] = useState(false);
  const [explaining, setExplaining] = useState(false);

  const starters = projectStarters.filter((starter) => starter.category === kind);
  const chooseKind = (id: ProjectKindId) => {
    setKind(id);
    setChosen(projectStarters.find((starter) => starter.category === id) ?? null);
  };
  const panel = isDark ? "bg-[#15161b] text-slate-100" : "bg-white text-slate-800";
  const muted = isDark ? "text-slate-400" : "text-slate-600";
  const line = isDark ? "border-slate-700" : "border-slate-200";

  return (
    <>
      <DialogFrame
        onCancel={onClose}
        labelledBy="new-project-title"
        backdropClassName="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm"
        className={`flex flex-col overflow-hidden rounded-xl shadow-2xl ${panel}`}
        style={{ width: "min(1040px, 94vw)", height: "min(720px, 90vh)" }}
        backdropProps={{ "data-testid": "new-project-backdrop" }}
      >
        <header className={`flex items-start gap-3 border-b px-6 py-4 ${line}`}>
          <div className="flex-1">
            <h2 id="new-project-title" className="text-xl font-semibold">
              New Project
            </h2>
            <p className={`text-sm ${muted}`}>Choose a starting structure — you can adjust everything after.</p>
          </div>
          <button type="button" aria-label="Close" className="px-2 text-xl leading-none" onClick={onClose}>
            ×
          </button>
        </header>
        <div className="flex min-h-0 flex-1">
          <nav aria-label="Project kinds" className={`w-48 shrink-0 border-r p-3 ${line}`}>
            {projectKinds.map(({ id, label }) => (
              <button
                key={id}
                type="button"
                aria-pressed={kind === id}
                className={`mb-1 flex w-full items-center justify-between rounded-md px-3 py-2 text-left text-sm ${kind === id ? "bg-blue-600 text-white" : "hover:bg-black/5"}`}
                onClick={() => chooseKind(id)}
              >
                <span>{label}</span>
                <span className="text-xs">{projectStarters.filter((s) => s.category === id).length}</span>
              </button>
            ))}
          </nav>
          <div className="min-h-0 flex-1 overflow-y-auto p-4">
            <div className="grid gap-3" style={{ gridTemplateColumns: "repeat(auto-fill, minmax(230px, 1fr))" }}>
              {starters.map((starter) => (
                <button
                  key={starter.id}
                  type="button"
                  data-starter={starter.id}
                  aria-pressed={chosen?.id === starter.id}
                  className={`flex flex-col gap-2 rounded-lg border p-3 text-left ${chosen?.id === starter.id ? "border-blue-500 ring-2 ring-blue-500" : line}`}
                  onClick={() => setChosen(starter)}
                >
                  <div className="flex flex-col gap-1">
                    {(starter.tracks ?? [starter]).map((track, i) => (
                      <ActDiagram key={i} track={track} />
                    ))}
                  </div>
                  <span className="font-semibold">{starter.name}</span>
                  <span className={`line-clamp-3 text-xs ${muted}`}>{starter.description}</span>
                  <span className="mt-auto flex flex-wrap gap-1">
                    {starterTags(starter).map((tag) => (
                      <span key={tag} className={`rounded-full border px-2 py-0.5 text-[10px] ${line}`}>
                        {tag}
                      </span>
                    ))}
                  </span>
                </button>
              ))}
            </div>
          </div>
        </div>
        <div className="flex items-center gap-3 bg-slate-900 px-6 py-3 text-slate-100">
          <button
            type="button"
            role="switch"
            aria-checked={keepRecord}
            aria-label="Keep a Writing Record"
            className={`relative h-5 w-9 shrink-0 rounded-full transition-colors ${keepRecord ? "bg-emerald-500" : "bg-slate-600"}`}
            onClick={() => setKeepRecord(!keepRecord)}
          >
            <span className={`absolute top-0.5 h-4 w-4 rounded-full bg-white transition-all ${keepRecord ? "left-[18px]" : "left-0.5"}`} />
          </button>
          <div className="min-w-0 flex-1 text-sm">
            <span className="font-semibold">Keep a Writing Record</span>{" "}
            <span className="text-slate-300">
              {keepRecord
                ? "Your writing record for this project will now be stored privately on this device."
                : "Private, tamper-evident proof this project is your own work. Off by default."}
            </span>
          </div>
          <button type="button" className="text-sm underline" onClick={() => setExplaining(true)}>
            Learn more
          </button>
        </div>
        <footer className={`flex items-center gap-3 border-t px-6 py-3 ${line}`}>
          <span data-testid="starter-footer" className={`flex-1 text-sm ${muted}`}>
            {starterFooter(chosen)}
          </span>
          <button type="button" className="rounded-md px-4 py-2 text-sm hover:bg-black/5" onClick={onClose}>
            Cancel
          </button>
          <button
            type="button"
            className="rounded-md bg-blue-600 px-4 py-2 text-sm font-medium text-white disabled:opacity-40"
            disabled={!chosen}
            onClick={() => chosen && onSelect(chosen, { keepRecord })}
          >
            Create Project
          </button>
        </footer>
      </DialogFrame>
      {explaining && (
        <WritingRecordExplainer isDark={isDark} onClose={() => setExplaining(false)}>
          <Suspense fallback={null}>
            <WritingRecordDemo isDark={isDark} />
          </Suspense>
        </WritingRecordExplainer>
      )}
    </>
  );
}
