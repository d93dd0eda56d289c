// The routing dialog of a package import: the binder on the left; on the
// right the target boards, each group's board (or Skip) and its chapters,
// chosen by depth or folder by folder.

import { useMemo, useState } from "react";
import {
  chaptersAtDepth,
  documentsUnder,
  flattenGroup,
  groupCounts,
  maxDepth,
  suggestedChapterDepth,
  type BinderGroup,
  type BinderNode,
} from "./scrivenerBinder";
import type { RoutedBoard } from "./scrivenerBoards";
import { counted } from "../text/counted";
import { DialogFrame } from "../../platform/DialogFrame";

interface TargetBoard {
  id: string;
  name: string;
}

const skip = "skip";

export interface ScrivenerImportDialogProps {
  groups: readonly BinderGroup[];
  onImport: (boards: RoutedBoard[]) => void;
  onClose: () => void;
}

/** The counts of a routed group, naming the scenes that are a parent document's own text. */
function countsText({ chapters, scenes, parentTexts }: ReturnType<typeof groupCounts>): string {
  const counts = `${counted(chapters, "chapter")} · ${counted(scenes, "scene")}`;
  if (parentTexts === 0) return counts;
  return `${counts}, including ${parentTexts} parent document${parentTexts === 1 ? "'s" : "s'"} own text`;
}

/** Row keys by position, since uuids in a package need not be unique. */
const rowKey = (path: readonly number[]) => path.join("/");

/** Keys of the group's folders shallower than the depth, so the tree shows that depth. */
function expandedTo(group: BinderNode, groupIndex: number, depth: number, into: Set<string>): void {
  into.add(rowKey([groupIndex]));
  const walk = (node: BinderNode, path: number[], d: number) => {
    node.children.forEach((child, i) => {
      const childPath = [...path, i];
      if (child.children.length > 0 && d < depth) {
        into.add(rowKey(childPath));
        walk(child, childPath, d + 1);
      }
    });
  };
  walk(group, [groupIndex], 1);
}

export function ScrivenerImportDialog({ groups, onImport, onClose }: ScrivenerImportDialogProps) {
  const [mode, setMode] = useState<"auto" | "manual">("auto");
  const [boards, setBoards] = useState<TargetBoard[]>([
    { id: "main", name: "Manuscript" },
    { id: "other", name: "Other" },
  ]);
  const [routes, setRoutes] = useState<string[]>(() =>
    groups.map((g) => (g.role === "manuscript" ? "main" : g.role === "exclude" ? skip : "other")),
  );
  const [depths, setDepths] = useState<number[]>(() => groups.map((g) => suggestedChapterDepth(g.node)));
  const [picked, setPicked] = useState<Set<string>[]>(() => groups.map(() => new Set()));
  const [expanded, setExpanded] = useState<Set<string>>(() => {
    const keys = new Set<string>();
    groups.forEach((g, i) => expandedTo(g.node, i, suggestedChapterDepth(g.node), keys));
    return keys;
  });
  const [nextBoard, setNextBoard] = useState(1);

  const chapterSets = useMemo(
    () => groups.map((g, i) => (mode === "auto" ? chaptersAtDepth(g.node, depths[i]) : picked[i])),
    [groups, mode, depths, picked],
  );
  const routed = routes.some((r) => r !== skip);

  const setDepth = (index: number, depth: number) => {
    setDepths((list) => list.map((d, i) => (i === index ? depth : d)));
    setExpanded((keys) => {
      const next = new Set(keys);
      expandedTo(groups[index].node, index, depth, next);
      return next;
    });
  };
  const toggleExpanded = (key: string) =>
    setExpanded((keys) => {
      const next = new Set(keys);
      if (!next.delete(key)) next.add(key);
      return next;
    });
  const togglePicked = (index: number, uuid: string) =>
    setPicked((sets) =>
      sets.map((set, i) => {
        if (i !== index) return set;
        const next = new Set(set);
        if (!next.delete(uuid)) next.add(uuid);
        return next;
      }),
    );

  const importBoards = () => {
    const handed: RoutedBoard[] = boards
      .map((board) => ({
        name: board.name.trim() || "Board",
        groups: groups
          .map((g, i) => ({ g, i }))
          .filter(({ i }) => routes[i] === board.id)
          .map(({ g, i }) => ({ node: g.node, chapterUuids: chapterSets[i] })),
      }))
      .filter((board) => board.groups.length > 0);
    onImport(handed);
  };

  const renderRows = (node: BinderNode, groupIndex: number, path: number[], depth: number): React.ReactNode[] => {
    const key = rowKey(path);
    const folder = node.children.length > 0;
    const isOpen = expanded.has(key);
    const isChapter = routes[groupIndex] !== skip && depth > 0 && chapterSets[groupIndex].has(node.uuid) && folder;
    const clickable = mode === "manual" && folder && depth > 0;
    const row = (
      <div
        key={key}
        data-binder-row={key}
        data-chapter={isChapter || undefined}
        className={`flex items-center gap-1 rounded px-1 py-0.5 text-sm ${isChapter ? "bg-amber-100 font-medium text-amber-900" : ""} ${clickable ? "cursor-pointer hover:bg-highlight" : ""}`}
        style={{ paddingLeft: 4 + depth * 14 }}
        onClick={clickable ? () => togglePicked(groupIndex, node.uuid) : undefined}
      >
        {folder ? (
          <button
            type="button"
            aria-label={isOpen ? "Collapse" : "Expand"}
            className="w-4 text-xs text-muted"
            onClick={(event) => {
              event.stopPropagation();
              toggleExpanded(key);
            }}
          >
            {isOpen ? "▾" : "▸"}
          </button>
        ) : (
          <span className="w-4" />
        )}
        <span className="truncate">{node.title}</span>
        {isChapter && <span className="text-xs text-amber-700">{`· ${documentsUnder(node).length}`}</span>}
      </div>
    );
    if (!folder || !isOpen) return [row];
    return [row, ...node.children.flatMap((child, i) => renderRows(child, groupIndex, [...path, i], depth + 1))];
  };

  const button = "rounded-md px-3 py-1.5 text-sm font-medium";
  return (
    <DialogFrame
      onCancel={onClose}
      labelledBy="scrivener-import-title"
      backdropClassName="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm"
      className="flex max-h-[88vh] w-[880px] max-w-[96vw] flex-col rounded-xl border border-card-border bg-popup text-foreground shadow-2xl"
      dialogProps={{ "data-scrivener-import": true }}
    >
      <div className="flex items-start justify-between border-b border-card-border px-6 py-4">
        <div>
          <h2 id="scrivener-import-title" className="text-lg font-semibold">
            Import from Scrivener
          </h2>
          <p className="text-sm text-muted">Your binder is on the left. Route each group and choose its chapters on the right.</p>
        </div>
        <button type="button" aria-label="Close" className="text-xl text-muted hover:text-foreground" onClick={onClose}>
          ×
        </button>
      </div>
      <div className="flex min-h-0 flex-1 gap-4 overflow-hidden px-6 py-4">
        <section className="min-w-0 flex-1 overflow-y-auto" aria-label="Binder">
          <h3 className="mb-1 text-xs font-semibold uppercase text-muted">Binder</h3>
          <p className="mb-2 flex items-center gap-2 text-xs text-muted">
            <span className="rounded bg-amber-100 px-1 text-amber-900">chapter</span>
            {mode === "manual" && <span>click a folder to mark</span>}
          </p>
          {groups.map((g, i) => (
            <div key={i} data-binder-group={i} className={routes[i] === skip ? "opacity-40" : ""}>
              {renderRows(g.node, i, [i], 0)}
            </div>
          ))}
        </section>
        <section className="w-[360px] shrink-0 overflow-y-auto">
          <div className="mb-3 flex gap-2" role="group" aria-label="Chapters">
            <button
              type="button"
              aria-pressed={mode === "auto"}
              className={`${button} ${mode === "auto" ? "bg-indigo-600 text-white" : "hover:bg-highlight"}`}
              onClick={() => setMode("auto")}
            >
              Auto (by depth)
            </button>
            <button
              type="button"
              aria-pressed={mode === "manual"}
              className={`${button} ${mode === "manual" ? "bg-indigo-600 text-white" : "hover:bg-highlight"}`}
              onClick={() => setMode("manual")}
            >
              Select manually
            </button>
          </div>
          <h3 className="mb-1 text-xs font-semibold uppercase text-muted">Boards</h3>
          <div className="mb-3 flex flex-col gap-1">
            {boards.map((board, b) => (
              <input
                key={board.id}
                aria-label={`Board ${b + 1} name`}
                className="rounded border border-card-border bg-transparent px-2 py-1 text-sm"
                value={board.name}
                onChange={(event) =>
                  setBoards((list) => list.map((x) => (x.id === board.id ? { ...x, name: event.target.value } : x)))
                }
              />
            ))}
            <button
              type="button"
              className={`${button} self-start hover:bg-highlight`}
              onClick={() => {
                setBoards((list) => [...list, { id: `added-${nextBoard}`, name: `Board ${list.length + 1}` }]);
                setNextBoard((n) => n + 1);
              }}
            >
              + Add
            </button>
          </div>
          {groups.map((g, i) => {
            const deepest = maxDepth(g.node);
            const counts = routes[i] !== skip ? groupCounts(flattenGroup(g.node, chapterSets[i])) : null;
            return (
              <div key={i} data-group-box={i} className="mb-2 rounded-lg border border-card-border p-2">
                <div className="flex items-center justify-between gap-2">
                  <span className="truncate text-sm font-medium">{g.node.title}</span>
                  <select
                    aria-label={`Route ${g.node.title}`}
                    className="rounded border border-card-border bg-transparent px-1 py-0.5 text-sm"
                    value={routes[i]}
                    onChange={(event) => setRoutes((list) => list.map((r, k) => (k === i ? event.target.value : r)))}
                  >
                    {boards.map((board) => (
                      <option key={board.id} value={board.id}>
                        {board.name.trim() || "Board"}
                      </option>
                    ))}
                    <option value={skip}>Skip</option>
                  </select>
                </div>
                {mode === "auto" && deepest > 1 && (
                  <div className="mt-1 flex items-center gap-2 text-xs">
                    <span>Chapter depth</span>
                    <button type="button" aria-label="Shallower" className="rounded px-1 hover:bg-highlight" disabled={depths[i] <= 1} onClick={() => setDepth(i, depths[i] - 1)}>
                      −
                    </button>
                    <span data-depth>{depths[i]}</span>
                    <button type="button" aria-label="Deeper" className="rounded px-1 hover:bg-highlight" disabled={depths[i] >= deepest} onClick={() => setDepth(i, depths[i] + 1)}>
                      +
                    </button>
                  </div>
                )}
                {counts && (
                  <p data-counts className="mt-1 text-xs text-muted">
                    {countsText(counts)}
                  </p>
                )}
              </div>
            );
          })}
        </section>
      </div>
      <div className="flex items-center justify-between border-t border-card-border px-6 py-3">
        <span className="text-sm text-muted">Replaces the current project.</span>
        <button type="button" className={`${button} bg-indigo-600 text-white disabled:opacity-40`} disabled={!routed} onClick={importBoards}>
          Import
        </button>
      </div>
    </DialogFrame>
  );
}
