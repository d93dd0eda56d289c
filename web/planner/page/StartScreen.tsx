// What the planner shows before a project is open: a welcome, the two ways
// to start, and the recent project files as tiles.

import { useTheme } from "../../platform/theme";
import type { RecentFile, RecentFilesState } from "../projects/recentFiles";
import { tileDetailLine, tileEditedLine, tileName } from "./recentTileText";
import "./startScreen.css";

export interface StartScreenProps {
  recent: RecentFilesState;
  onNewProject: () => void;
  onOpen: () => void;
  onOpenRecent: (file: RecentFile) => void;
  onRemoveRecent: (path: string) => void;
}

export function StartScreen({ recent, onNewProject, onOpen, onOpenRecent, onRemoveRecent }: StartScreenProps) {
  const obsidian = useTheme().theme === "obsidian";
  const muted = obsidian ? "text-slate-400" : "text-slate-600";
  return (
    <section
      data-start-screen
      className={`mx-auto w-full px-6 ${obsidian ? "text-slate-100" : "text-slate-800"}`}
      style={{ maxWidth: 960, paddingTop: 48, paddingBottom: 64 }}
    >
      <h1 className="font-serif text-3xl">Welcome to Quillarc</h1>
      <p className={`mt-2 text-sm ${muted}`}>Open a recent project below, or start something new.</p>
      <div className="mt-6 flex gap-3">
        <button
          type="button"
          onClick={onNewProject}
          className="rounded-lg bg-indigo-600 px-4 py-2 text-sm font-semibold text-white hover:bg-indigo-500"
        >
          + New Project
        </button>
        <button
          type="button"
          onClick={onOpen}
          className={`rounded-lg border px-4 py-2 text-sm font-semibold ${
            obsidian ? "border-slate-600 hover:bg-slate-800" : "border-slate-300 hover:bg-slate-100"
          }`}
        >
          Open…
        </button>
      </div>
      <h2 className={`mt-10 text-xs font-semibold uppercase tracking-wider ${muted}`}>Recent Projects</h2>
      {recent.files.length === 0 ? (
        <p className={`mt-3 text-sm ${muted}`}>No recent projects yet. Files you open or save will appear here.</p>
      ) : (
        <ul className="mt-3 grid" style={{ gridTemplateColumns: "repeat(auto-fill, minmax(330px, 1fr))", gap: 12 }}>
          {recent.files.map((file) => (
            <RecentTile
              key={file.path}
              file={file}
              missing={recent.missing.has(file.path)}
              obsidian={obsidian}
              onOpen={() => onOpenRecent(file)}
              onRemove={() => onRemoveRecent(file.path)}
            />
          ))}
        </ul>
      )}
    </section>
  );
}

interface RecentTileProps {
  file: RecentFile;
  missing: boolean;
  obsidian: boolean;
  onOpen: () => void;
  onRemove: () => void;
}

function RecentTile({ file, missing, obsidian, onOpen, onRemove }: RecentTileProps) {
  const edited = missing ? null : tileEditedLine(file.savedAt);
  return (
    <li
      className={`qc-recent-tile relative flex cursor-pointer items-center gap-3 rounded-xl border p-3 ${
        obsidian ? "border-slate-700 bg-slate-900 hover:bg-slate-800" : "border-slate-200 bg-white hover:bg-slate-50"
      }`}
      style={missing ? { opacity: 0.5, cursor: "default" } : undefined}
      title={missing ? `Not found: ${file.path}` : file.path}
      data-recent-path={file.path}
      onClick={missing ? undefined : onOpen}
    >
      <img src="/qlrc-icon.png" alt="" width={64} height={64} style={missing ? { filter: "grayscale(1)" } : undefined} />
      <div className="min-w-0 flex-1">
        <div className="truncate text-sm font-semibold">{tileName(file.name)}</div>
        {missing ? (
          <div className="text-xs text-red-600">File not found</div>
        ) : (
          <div className="truncate text-xs opacity-70">{tileDetailLine(file.meta)}</div>
        )}
        {edited && <div className="text-xs opacity-50">{edited}</div>}
      </div>
      <button
        type="button"
        className="qc-recent-remove absolute right-2 top-2 rounded px-1 text-xs opacity-0 hover:bg-slate-500/20"
        title="Remove from recents"
        onClick={(event) => {
          event.stopPropagation();
          onRemove();
        }}
      >
        ✕
      </button>
    </li>
  );
}
