// A matrix connection opened from its row: its name and notes (handed on
// when a field loses focus, when the card goes away and before a save), its
// group, its entries, seeding scenes, marking it written and deleting it.

import { inkOf } from "../../records/colors";
import { useEffect, useRef, useState } from "react";
import { addPendingEdit, removePendingEdit } from "../../store/pendingCardEdits";
import { cmmLinkTypes, type CmmLink, type CmmState } from "../../records/matrixRecords";
import { own } from "../../records/recordValues";
import { connectionScene, matrixTypeLabel } from "./castScenes";
import { updateLink, type Profiles } from "./matrixColumns";
import type { MotivationMatrixScreenProps } from "./screenProps";

interface Props {
  link: CmmLink;
  cmm: CmmState;
  onCmmChange(state: CmmState): void;
  profiles: Profiles;
  onAddOrphanScene: MotivationMatrixScreenProps["onAddOrphanScene"];
  /** Scenes seeded from this connection while the screen is open. */
  seeded: number;
  onSeeded(): void;
  onClose(): void;
}

export function ConnectionCard({ link, cmm, onCmmChange, profiles, onAddOrphanScene, seeded, onSeeded, onClose }: Props) {
  const [name, setName] = useState(link.name);
  const [notes, setNotes] = useState(link.notes);
  const [confirmDelete, setConfirmDelete] = useState(false);
  const latest = useRef({ name, notes, link, cmm, onCmmChange });
  latest.current = { name, notes, link, cmm, onCmmChange };

  useEffect(() => {
    // The typed name and notes reach the record however the card goes away, and before any save.
    const commit = () => {
      const { name, notes, link, cmm, onCmmChange } = latest.current;
      const stored = cmm.links.find((l) => l.id === link.id);
      if (stored && (stored.name !== name || stored.notes !== notes)) onCmmChange(updateLink(cmm, link.id, { name, notes }));
    };
    addPendingEdit(commit);
    return () => {
      removePendingEdit(commit);
      commit();
    };
  }, [link.id]);

  const commitField = () => {
    if (link.name !== name || link.notes !== notes) onCmmChange(updateLink(cmm, link.id, { name, notes }));
  };
  const type = cmmLinkTypes[link.linkType];
  const seed = () => {
    onAddOrphanScene(connectionScene({ ...link, name, notes }, profiles));
    onSeeded();
  };
  return (
    <section data-connection-card={link.id} className="flex w-80 shrink-0 flex-col gap-2 overflow-y-auto border-l border-card-border p-3 text-sm">
      <header className="flex items-center justify-between">
        <span className="font-semibold" style={{ color: inkOf(type.color) }}>
          {type.label}
        </span>
        <button type="button" title="Close" onClick={onClose}>
          ✕
        </button>
      </header>
      <input className="rounded border border-card-border px-1" placeholder="Name this connection…" value={name} onChange={(e) => setName(e.target.value)} onBlur={commitField} />
      <textarea
        className="rounded border border-card-border px-1"
        rows={3}
        placeholder="Label this connection — what's the dramatic question or scene seed?"
        value={notes}
        onChange={(e) => setNotes(e.target.value)}
        onBlur={commitField}
      />
      <select
        aria-label="Group"
        className="rounded border border-card-border"
        value={link.groupId ?? ""}
        onChange={(e) => onCmmChange(updateLink(cmm, link.id, { groupId: e.target.value || undefined }))}
      >
        <option value="">— No group —</option>
        {cmm.groups.map((g) => (
          <option key={g.id} value={g.id}>
            {g.name}
          </option>
        ))}
      </select>
      <ul className="flex flex-col gap-1">
        {link.entries.map((e) => (
          <li key={`${e.char}-${e.entryId}`} className="text-xs">
            <strong>{e.char}</strong> {matrixTypeLabel(e.type)} {(own(profiles, e.char) ?? []).find((x) => x.id === e.entryId)?.text ?? "—"}
          </li>
        ))}
      </ul>
      {seeded === 0 ? (
        <button type="button" onClick={seed}>
          Add to Orphan Scenes
        </button>
      ) : (
        <div className="flex items-center gap-2">
          <span>Added to Orphan Scenes{seeded > 1 ? ` ×${seeded}` : ""}</span>
          <button type="button" onClick={seed}>
            Add another
          </button>
        </div>
      )}
      <button type="button" onClick={() => onCmmChange(updateLink(cmm, link.id, { isWritten: !link.isWritten }))}>
        {link.isWritten ? "Written" : "Mark written"}
      </button>
      {confirmDelete ? (
        <div className="flex gap-2">
          <button type="button" title="Delete for good" onClick={() => onCmmChange({ ...cmm, links: cmm.links.filter((l) => l.id !== link.id) })}>
            Delete
          </button>
          <button type="button" onClick={() => setConfirmDelete(false)}>
            Cancel
          </button>
        </div>
      ) : (
        <button type="button" onClick={() => setConfirmDelete(true)}>
          Delete
        </button>
      )}
    </section>
  );
}
