// The cast screen over the whole window: the Matrix of motivations and
// their connections, the Character Map and Perceptions, with the top bar
// that gathers selected entries into a connection.

import { inkOf } from "../../records/colors";
import { useEffect, useRef, useState } from "react";
import { cmmLinkTypes, type CmmLinkEntry, type CmmLinkType } from "../../records/matrixRecords";
import { own } from "../../records/recordValues";
import type { CharRelTree } from "../../records/relationshipRecords";
import { CharacterMapCanvas } from "./CharacterMapCanvas";
import { ConnectionCard } from "./ConnectionCard";
import { createMapHistory } from "./mapHistory";
import { matrixTypeLabel } from "./castScenes";
import { addConnection, linkChars } from "./matrixColumns";
import { MatrixSidebar } from "./MatrixSidebar";
import { MatrixView } from "./MatrixView";
import { PerceptionsView } from "./PerceptionsView";
import type { CastView } from "./requestedView";
import type { MotivationMatrixScreenProps } from "./screenProps";
import { counted } from "../../text/counted";
import { DialogFrame } from "../../../platform/DialogFrame";

function NewConnection({ selection, onChoose, onCancel }: { selection: readonly CmmLinkEntry[]; onChoose(type: CmmLinkType): void; onCancel(): void }) {
  const chars = linkChars(selection);
  return (
    <DialogFrame
      onCancel={onCancel}
      label="New Connection"
      backdropClassName="fixed inset-0 z-10 flex items-center justify-center bg-black/30"
      className="w-[28rem] rounded-lg bg-popup p-4 text-sm shadow-xl"
    >
      <h3 className="font-semibold">New Connection</h3>
      <p>
        {chars.join(" × ")} · {counted(selection.length, "motivation")}
      </p>
      <p className="mt-2">What is the dramatic tension between these motivations?</p>
      <div className="mt-2 grid grid-cols-2 gap-2">
        {(Object.keys(cmmLinkTypes) as CmmLinkType[]).map((key) => {
          const t = cmmLinkTypes[key];
          return (
            <button key={key} type="button" data-link-type={key} className="rounded border p-2 text-left" style={{ borderColor: t.color, background: t.bg }} onClick={() => onChoose(key)}>
              <span className="block font-semibold" style={{ color: inkOf(t.color) }}>
                {t.label}
              </span>
              <span className="text-xs">{t.desc}</span>
            </button>
          );
        })}
      </div>
      <button type="button" className="mt-3" onClick={onCancel}>
        Cancel
      </button>
    </DialogFrame>
  );
}

export function MotivationMatrixScreen(props: MotivationMatrixScreenProps) {
  const { cmmState: cmm, requestedView } = props;
  const [view, setView] = useState<CastView>(requestedView.view);
  const [selection, setSelection] = useState<CmmLinkEntry[]>([]);
  const [groupId, setGroupId] = useState<string | null>(null);
  const [linkId, setLinkId] = useState<string | null>(null);
  const [choosing, setChoosing] = useState(false);
  const [seeded, setSeeded] = useState<Record<string, number>>({});
  const history = useRef(createMapHistory<CharRelTree>()).current;
  useEffect(() => setView(requestedView.view), [requestedView.seq]);

  const group = cmm.groups.find((g) => g.id === groupId) ?? null;
  const spanned = linkChars(selection).length;
  const link = linkId ? cmm.links.find((l) => l.id === linkId) ?? null : null;
  const entryText = (e: CmmLinkEntry) => (own(props.charProfiles, e.char) ?? []).find((x) => x.id === e.entryId)?.text ?? "—";

  return (
    <div data-cast-screen={view} className="cmm-overlay fixed inset-0 z-50 flex flex-col bg-popup text-foreground">
      <header className="flex flex-wrap items-center gap-2 border-b border-card-border px-3 py-2 text-sm">
        <button type="button" onClick={props.onClose}>
          Planner
        </button>
        <img src="/icons/cmm.png" alt="" className="h-5 w-5" />
        <h2 className="font-semibold">Character Motivation Matrix</h2>
        {selection.length === 0 ? (
          <span className="text-xs opacity-70">Select motivations · link characters · generate scenes</span>
        ) : (
          <>
            {selection.map((e) => (
              <span key={`${e.char}-${e.entryId}`} data-selection-chip className="rounded bg-indigo-100 px-2 text-xs">
                {e.char} · {matrixTypeLabel(e.type)} · {entryText(e)}{" "}
                <button type="button" aria-label="Drop from selection" onClick={() => setSelection((s) => s.filter((x) => x !== e))}>
                  ×
                </button>
              </span>
            ))}
            {spanned >= 2 ? (
              <button type="button" className="rounded bg-indigo-600 px-2 text-white" onClick={() => setChoosing(true)}>
                Make Connection
              </button>
            ) : (
              <span className="text-xs">Select {2 - spanned} more character(s)</span>
            )}
            <button type="button" onClick={() => setSelection([])}>
              Clear
            </button>
          </>
        )}
        <button type="button" title="Close" className="ml-auto" onClick={props.onClose}>
          ×
        </button>
      </header>
      <div className="flex min-h-0 flex-1">
        {view === "tree" ? (
          <CharacterMapCanvas
            {...props}
            tree={props.relTreeState}
            onTreeChange={props.onRelTreeChange}
            history={history}
            onView={setView}
          />
        ) : (
          <>
            <MatrixSidebar view={view} onView={setView} cmm={cmm} onCmmChange={props.onCmmChange} groupId={group?.id ?? null} onGroup={setGroupId} onOpenLink={setLinkId} />
            {view === "matrix" ? (
              <MatrixView {...props} groupId={group?.id ?? null} selection={selection} onSelection={setSelection} />
            ) : (
              <PerceptionsView {...props} groupId={group?.id ?? null} />
            )}
            {link && (
              <ConnectionCard
                key={link.id}
                link={link}
                cmm={cmm}
                onCmmChange={props.onCmmChange}
                profiles={props.charProfiles}
                onAddOrphanScene={props.onAddOrphanScene}
                seeded={seeded[link.id] ?? 0}
                onSeeded={() => setSeeded((s) => ({ ...s, [link.id]: (s[link.id] ?? 0) + 1 }))}
                onClose={() => setLinkId(null)}
              />
            )}
          </>
        )}
      </div>
      {choosing && (
        <NewConnection
          selection={selection}
          onCancel={() => setChoosing(false)}
          onChoose={(type) => {
            props.onCmmChange(addConnection(cmm, selection, type, group?.id ?? null));
            setSelection([]);
            setChoosing(false);
          }}
        />
      )}
    </div>
  );
}
