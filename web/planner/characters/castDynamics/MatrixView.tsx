// The Matrix: one column per character, one row per motivation type. Entries
// are picked into the selection that becomes a connection, added and
// deleted here; deleting one takes the connections using it with it.

import { useRef, useState } from "react";
import { characterColor, inkOf } from "../../records/colors";
import { CharacterAvatar } from "../CharacterAvatar";
import { loadCharacterPhoto } from "../characterPhoto";
import type { CmmLinkEntry } from "../../records/matrixRecords";
import { matrixMotivationTypes, newMotivationEntry, type MotivationEntry } from "../../records/motivationTypes";
import { own, withOwn } from "../../records/recordValues";
import { CharacterBar } from "./CharacterBar";
import {
  columnFilters,
  columnOrders,
  connectionCount,
  deleteMatrixEntry,
  emptyColumnsText,
  matrixColumns,
  sameEntry,
  type ColumnFilter,
  type ColumnOrder,
} from "./matrixColumns";
import type { MotivationMatrixScreenProps } from "./screenProps";
import { counted } from "../../text/counted";

interface Props extends MotivationMatrixScreenProps {
  groupId: string | null;
  selection: readonly CmmLinkEntry[];
  onSelection(entries: CmmLinkEntry[]): void;
}

function Cell({ name, type, entries, selection, onToggle, onDelete, onAdd }: {
  name: string;
  type: string;
  entries: readonly MotivationEntry[];
  selection: readonly CmmLinkEntry[];
  onToggle(entry: MotivationEntry): void;
  onDelete(id: string): void;
  onAdd(text: string): void;
}) {
  const [asking, setAsking] = useState<string | null>(null);
  const [draft, setDraft] = useState<string | null>(null);
  const finish = (keep: boolean) => {
    if (keep && draft?.trim()) onAdd(draft);
    setDraft(null);
  };
  return (
    <td data-cell={`${name}:${type}`} className="border border-card-border p-1 align-top">
      {entries.map((e) => {
        const selected = selection.some((s) => sameEntry(s, { char: name, type, entryId: e.id }));
        return (
          <div key={e.id} data-entry={e.id} className={`mb-1 flex items-start gap-1 rounded px-1 ${selected ? "bg-indigo-100 ring-1 ring-indigo-500" : "bg-black/5"}`}>
            <button type="button" className="flex-1 text-left" onClick={() => onToggle(e)}>
              {e.text}
            </button>
            {asking === e.id ? (
              <span className="flex gap-1">
                Delete?
                <button type="button" onClick={() => onDelete(e.id)}>
                  Yes
                </button>
                <button type="button" onClick={() => setAsking(null)}>
                  No
                </button>
              </span>
            ) : (
              <button type="button" aria-label="Delete entry" onClick={() => setAsking(e.id)}>
                ×
              </button>
            )}
          </div>
        );
      })}
      {draft === null ? (
        <button type="button" title="Add motivation" onClick={() => setDraft("")}>
          +
        </button>
      ) : (
        <input
          autoFocus
          className="w-full rounded border border-card-border px-1"
          placeholder="Add…"
          value={draft}
          onChange={(e) => setDraft(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === "Enter") finish(true);
            else if (e.key === "Escape") finish(false);
          }}
          onBlur={() => finish(true)}
        />
      )}
    </td>
  );
}

export function MatrixView(props: Props) {
  const { cmmState: cmm, charProfiles: profiles, selection } = props;
  const [filter, setFilter] = useState<ColumnFilter>("content");
  const [order, setOrder] = useState<ColumnOrder>("name");
  const [hidden, setHidden] = useState<ReadonlySet<string>>(new Set());
  const [barShown, setBarShown] = useState(false);
  const photoInput = useRef<HTMLInputElement>(null);
  const photoTarget = useRef<string | null>(null);
  const group = cmm.groups.find((g) => g.id === props.groupId) ?? null;
  const columns = matrixColumns({
    chars: props.allChars,
    groupChars: group?.chars,
    hidden,
    filter,
    order,
    profiles,
    links: cmm.links,
    sceneChars: props.sceneChars,
  });
  const width = columns.length <= 3 ? 340 : 170;
  const entriesOf = (name: string) => own(profiles, name) ?? [];

  const toggle = (name: string, entry: MotivationEntry) => {
    const item = { char: name, type: entry.type, entryId: entry.id };
    props.onSelection(selection.some((s) => sameEntry(s, item)) ? selection.filter((s) => !sameEntry(s, item)) : [...selection, item]);
  };
  const remove = (name: string, id: string) => {
    const next = deleteMatrixEntry(profiles, cmm, name, id);
    props.onProfileChange(name, next.entries);
    if (next.cmm.links.length !== cmm.links.length) props.onCmmChange(next.cmm);
    props.onSelection(selection.filter((s) => !(s.char === name && s.entryId === id)));
  };
  const add = (name: string, type: string, text: string) => {
    const entry = newMotivationEntry(type, text);
    if (entry) props.onProfileChange(name, [...entriesOf(name), entry]);
  };
  const onPhoto = async (input: HTMLInputElement) => {
    const file = input.files?.[0];
    const name = photoTarget.current;
    input.value = "";
    if (!file || name === null) return;
    try {
      props.onCharPhotosChange(withOwn(props.charPhotos, name, await loadCharacterPhoto(file)));
    } catch (error) {
      window.alert(error instanceof Error && error.message ? error.message : "Upload failed.");
    }
  };

  return (
    <div className="flex min-w-0 flex-1 flex-col overflow-hidden">
      {selection.length === 0 && (
        <div className="flex flex-wrap items-center gap-2 border-b border-card-border px-3 py-2 text-xs">
          <button type="button" title={barShown ? "Hide the character bar" : "Show the character bar — to add, reorder, or hand-pick characters"} onClick={() => setBarShown((s) => !s)}>
            View Characters
          </button>
          {columnFilters.map((f) => (
            <button key={f.key} type="button" aria-pressed={filter === f.key} className={filter === f.key ? "font-semibold underline" : ""} onClick={() => setFilter(f.key)}>
              {f.label}
            </button>
          ))}
          <span className="opacity-50">|</span>
          {columnOrders.map((o) => (
            <button key={o.key} type="button" title={`Sort by ${o.label}`} aria-pressed={order === o.key} className={order === o.key ? "font-semibold underline" : ""} onClick={() => setOrder(o.key)}>
              {o.label}
            </button>
          ))}
          {barShown && hidden.size > 0 && (
            <button type="button" title="Show every character you've manually hidden" onClick={() => setHidden(new Set())}>
              Reset
            </button>
          )}
        </div>
      )}
      {barShown && (
        <CharacterBar
          chars={props.allChars}
          charColors={props.charColors}
          onAddChar={props.onAddChar}
          group={group}
          onGroupChars={(chars) => props.onCmmChange({ ...cmm, groups: cmm.groups.map((g) => (g.id === group?.id ? { ...g, chars } : g)) })}
          hidden={hidden}
          onToggleHidden={(name) =>
            setHidden((h) => {
              const next = new Set(h);
              if (!next.delete(name)) next.add(name);
              return next;
            })
          }
          onCharPillOrderChange={props.onCharPillOrderChange}
        />
      )}
      <input ref={photoInput} type="file" accept="image/jpeg,image/png" hidden onChange={(e) => void onPhoto(e.currentTarget)} />
      <div className="flex-1 overflow-auto p-2">
        {columns.length === 0 ? (
          <p className="p-6 text-center text-sm opacity-70">{emptyColumnsText(group !== null, filter)}</p>
        ) : (
          <table data-matrix className="table-fixed border-collapse text-xs">
            <thead>
              <tr>
                <th style={{ width: 115 }} />
                {columns.map((name) => {
                  const count = connectionCount(name, cmm.links);
                  return (
                    <th key={name} data-column={name} style={{ width }} className="border border-card-border p-1">
                      <button
                        type="button"
                        title="Upload photo"
                        onClick={() => {
                          photoTarget.current = name;
                          photoInput.current?.click();
                        }}
                      >
                        <CharacterAvatar name={name} photo={own(props.charPhotos, name)} color={characterColor(name, props.charColors)} size={32} />
                      </button>
                      <div>{name}</div>
                      {count > 0 && <span title={counted(count, "connection")}>{count}</span>}
                    </th>
                  );
                })}
              </tr>
            </thead>
            <tbody>
              {matrixMotivationTypes.map((row) => (
                <tr key={row.type}>
                  <th className="border border-card-border p-1 text-left" style={{ color: inkOf(row.color) }}>
                    {row.label}
                  </th>
                  {columns.map((name) => (
                    <Cell
                      key={name}
                      name={name}
                      type={row.type}
                      entries={entriesOf(name).filter((e) => e.type === row.type)}
                      selection={selection}
                      onToggle={(e) => toggle(name, e)}
                      onDelete={(id) => remove(name, id)}
                      onAdd={(text) => add(name, row.type, text)}
                    />
                  ))}
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </div>
    </div>
  );
}
