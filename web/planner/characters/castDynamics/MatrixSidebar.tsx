// The left sidebar of the Matrix and Perceptions views: the view switch,
// the groups of connections and the connections in each.

import { inkOf } from "../../records/colors";
import { useState } from "react";
import { entryId } from "../../records/entryIds";
import { cmmLinkTypes, type CmmLink, type CmmState } from "../../records/matrixRecords";
import { linkChars, linkTitle } from "./matrixColumns";
import type { CastView } from "./requestedView";
import { ViewSwitch } from "./ViewSwitch";

interface Props {
  view: CastView;
  onView(view: CastView): void;
  cmm: CmmState;
  onCmmChange(state: CmmState): void;
  groupId: string | null;
  onGroup(id: string | null): void;
  onOpenLink(id: string): void;
}

function ConnectionRow({ link, onOpen }: { link: CmmLink; onOpen(): void }) {
  const type = cmmLinkTypes[link.linkType];
  const chars = linkChars(link.entries);
  return (
    <button type="button" data-connection-row={link.id} className="block w-full rounded px-2 py-1 text-left text-xs hover:bg-black/5" onClick={onOpen}>
      <span className="font-semibold" style={{ color: inkOf(type.color) }}>
        {type.label}
      </span>{" "}
      <span>{linkTitle(link)}</span>
      {link.isWritten && <span aria-label="Written"> ✓</span>}
      <span className="mt-0.5 flex flex-wrap gap-1">
        {chars.slice(0, 5).map((c) => (
          <span key={c} className="rounded bg-black/5 px-1">
            {c}
          </span>
        ))}
        {chars.length > 5 && <span>+{chars.length - 5}</span>}
      </span>
    </button>
  );
}

function Collapsible({ head, children }: { head: React.ReactNode; children: React.ReactNode }) {
  const [open, setOpen] = useState(true);
  return (
    <div>
      <div className="flex items-center gap-1">
        <button type="button" aria-label={open ? "Collapse" : "Expand"} onClick={() => setOpen((o) => !o)}>
          {open ? "▾" : "▸"}
        </button>
        {head}
      </div>
      {open && <div className="pl-3">{children}</div>}
    </div>
  );
}

export function MatrixSidebar({ view, onView, cmm, onCmmChange, groupId, onGroup, onOpenLink }: Props) {
  const [adding, setAdding] = useState<string | null>(null);
  const addGroup = () => {
    const id = `g-${entryId()}`;
    onCmmChange({ ...cmm, groups: [...cmm.groups, { id, name: (adding ?? "").trim() || "New Group", chars: [] }] });
    setAdding(null);
    onGroup(id);
  };
  const ungrouped = cmm.links.filter((l) => !l.groupId || !cmm.groups.some((g) => g.id === l.groupId));
  return (
    <nav className="flex w-64 shrink-0 flex-col gap-2 overflow-y-auto border-r border-card-border p-2 text-sm">
      <ViewSwitch view={view} onView={onView} />
      <div className="flex items-center justify-between">
        <h3 className="font-semibold">Groups &amp; Connections</h3>
        <button type="button" onClick={() => setAdding("")}>
          Group
        </button>
      </div>
      {adding !== null && (
        <div className="flex gap-1">
          <input
            autoFocus
            className="min-w-0 flex-1 rounded border border-card-border px-1"
            placeholder="e.g. The Marriage…"
            value={adding}
            onChange={(e) => setAdding(e.target.value)}
            onKeyDown={(e) => e.key === "Enter" && addGroup()}
          />
          <button type="button" onClick={addGroup}>
            Add
          </button>
          <button type="button" onClick={() => setAdding(null)}>
            ✕
          </button>
        </div>
      )}
      <button type="button" className={`text-left ${groupId === null ? "font-semibold" : ""}`} onClick={() => onGroup(null)}>
        All connections <span>{cmm.links.length}</span>
      </button>
      {cmm.groups.length === 0 && (
        <p className="text-xs opacity-70">Groups organise connections by story thread — e.g. "The Marriage" or "The Investigation"</p>
      )}
      {cmm.groups.map((g) => {
        const links = cmm.links.filter((l) => l.groupId === g.id);
        return (
          <Collapsible
            key={g.id}
            head={
              <button type="button" data-group={g.id} className={`flex-1 text-left ${groupId === g.id ? "font-semibold" : ""}`} onClick={() => onGroup(g.id)}>
                {g.name} <span>{links.length}</span>
              </button>
            }
          >
            {links.length === 0 ? <p className="text-xs opacity-70">No connections yet</p> : links.map((l) => <ConnectionRow key={l.id} link={l} onOpen={() => onOpenLink(l.id)} />)}
          </Collapsible>
        );
      })}
      <Collapsible head={<span>Ungrouped ({ungrouped.length})</span>}>
        {ungrouped.map((l) => (
          <ConnectionRow key={l.id} link={l} onOpen={() => onOpenLink(l.id)} />
        ))}
      </Collapsible>
    </nav>
  );
}
