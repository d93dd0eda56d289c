// One arc panel, for any of the three kinds: header with the open count,
// filter bar, add button, and the items in their status groups (questions
// and plants also by character), one of them open in the inline editor.
// It holds view state only; every edit hands the whole new list out.

import { useEffect, useRef, useState, type ReactNode } from "react";
import { addPendingEdit, removePendingEdit } from "../store/pendingCardEdits";
import { anchorArcStep, arcStepScene, type ArcStep } from "../board/arcSteps";
import type { OrphanSceneRequest } from "../board/orphanSceneRequest";
import type { BoardPlaces } from "./ArcAnchorRows";
import { ArcFilterBar } from "./ArcFilterBar";
import { ArcItemEditor } from "./ArcItemEditor";
import { ArcItemHeader, nextQuestionStatus } from "./ArcItemHeader";
import {
  characterSplit,
  newPanelItem,
  noFilters,
  openBadgeCount,
  passesFilters,
  statusGroups,
  type ArcFilters,
  type StatusGroupKey,
} from "./arcPanelModel";
import { arcPanelTexts } from "./arcPanelTexts";
import { arcTypeColor, type ArcItem, type ArcKind } from "../records/arcRecords";

export interface ArcPanelCommonProps extends BoardPlaces {
  onClose(): void;
  allChars: readonly string[];
  planners?: readonly { id: string; name: string }[];
  activeId?: string | null;
  panelWidth?: number;
  onAddOrphanScene?: (request: OrphanSceneRequest) => number | null | undefined | void;
  onOpenArcMatrix?: () => void;
  arcReturn?: boolean;
  onArcReturn?: () => void;
  focusId?: string | null;
  onFocusConsumed?: () => void;
}

export interface ArcPanelProps<T extends ArcItem> extends ArcPanelCommonProps {
  kind: ArcKind;
  open: boolean;
  list: readonly T[];
  onChange(list: readonly T[]): void;
  /**
   * The page's list as it is now. An edit made right after a board change
   * (a "+ scene" inserts a slot, and every anchor shifts) applies to it
   * rather than to the list of the last render.
   */
  currentList?: () => readonly T[];
  onOpenPath?: (item: T) => void;
}

const groupLabels: Readonly<Record<ArcKind, Record<StatusGroupKey, string>>> = {
  sq: { open: "Open", closed: "Answered", dropped: "Dropped" },
  pp: { open: "Open", closed: "Paid Off", dropped: "Dropped" },
  kn: { open: "Open", closed: "Resolved", dropped: "Dropped" },
};

export function ArcPanel<T extends ArcItem>(props: ArcPanelProps<T>) {
  const { kind, open, list, allChars, focusId } = props;
  const texts = arcPanelTexts[kind];
  const [openId, setOpenId] = useState<string | null>(null);
  const [filters, setFilters] = useState<ArcFilters>(noFilters);
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(() => new Set(kind === "sq" ? ["status:dropped"] : []));
  const [pending, setPending] = useState<Readonly<Record<string, string>>>({});

  // Callbacks that run after the render that made them (a flush on unmount,
  // a save's flush) read the latest props and pending names.
  const latest = useRef({ props, pending });
  latest.current = { props, pending };

  const edit = (update: (list: readonly T[]) => readonly T[]) => {
    const p = latest.current.props;
    p.onChange(update(p.currentList?.() ?? p.list));
  };
  const editItem = (id: string, update: (item: T) => T) => edit((current) => current.map((item) => (item.id === id ? update(item) : item)));

  const [flushNames] = useState(() => () => {
    const names = latest.current.pending;
    if (Object.keys(names).length === 0) return;
    latest.current.pending = {};
    setPending({});
    edit((current) => current.map((item) => (item.id in names ? { ...item, name: names[item.id] } : item)));
  });

  // A typed knowledge name is written when its editor closes or another opens, when
  // the panel closes or leaves the page, and before the project is saved.
  useEffect(() => flushNames, [flushNames]);
  useEffect(() => flushNames(), [openId, open, flushNames]);
  const hasPending = Object.keys(pending).length > 0;
  useEffect(() => {
    if (!hasPending) return;
    addPendingEdit(flushNames);
    return () => removePendingEdit(flushNames);
  }, [hasPending, flushNames]);

  useEffect(() => {
    if (!open && kind !== "pp") setOpenId(null);
  }, [open, kind]);

  const { onFocusConsumed } = props;
  useEffect(() => {
    if (!focusId) return;
    setFilters(noFilters);
    setOpenId(focusId);
    onFocusConsumed?.();
  }, [focusId, onFocusConsumed]);

  const width = props.panelWidth ?? 400;
  if (!open) return <div className="sticky-side-panel" data-arc-panel={kind} style={{ width: 0 }} />;

  const shown = list.filter((item) => passesFilters(item, filters));
  const badge = openBadgeCount(kind, list, shown);
  const toggle = (key: string) =>
    setCollapsed((now) => {
      const next = new Set(now);
      if (!next.delete(key)) next.add(key);
      return next;
    });

  const addItem = () => {
    const item = newPanelItem(kind, props.activeId) as T;
    edit((current) => [...current, item]);
    setOpenId(item.id);
  };

  const addScene = props.onAddOrphanScene
    ? (item: T) => (step: ArcStep) => {
        const slot = props.onAddOrphanScene?.(arcStepScene(kind, item, step));
        if (typeof slot === "number") editItem(item.id, (current) => anchorArcStep(kind, current, step, slot));
      }
    : undefined;

  const row = (item: T) => {
    const isOpen = item.id === openId;
    return (
      <div key={item.id} data-arc-item={item.id} className="rounded-lg bg-white/5" style={{ borderLeft: `3px solid ${arcTypeColor(kind, item.type)}` }}>
        <ArcItemHeader
          kind={kind}
          item={item}
          isOpen={isOpen}
          onToggle={() => setOpenId(isOpen ? null : item.id)}
          onCycleStatus={() => editItem(item.id, (current) => ({ ...current, status: nextQuestionStatus(current.status) }))}
        />
        {isOpen && (
          <ArcItemEditor
            kind={kind}
            item={item}
            list={list}
            allChars={allChars}
            planners={props.planners}
            pendingName={pending[item.id]}
            onPendingName={(value) => setPending((now) => ({ ...now, [item.id]: value }))}
            onCommitName={flushNames}
            onItem={(update) => editItem(item.id, update as unknown as (item: T) => T)}
            onRemove={() => {
              edit((current) => current.filter((other) => other.id !== item.id));
              setOpenId(null);
            }}
            onViewPath={() => props.onOpenPath?.(item)}
            onConfirm={() => (props.arcReturn ? props.onArcReturn?.() : setOpenId(null))}
            onAddScene={addScene?.(item)}
            slotTitles={props.slotTitles}
            stackTitles={props.stackTitles}
            nonNullMask={props.nonNullMask}
            uidAtPos={props.uidAtPos}
            cardUidToPos={props.cardUidToPos}
          />
        )}
      </div>
    );
  };

  const groupBody = (groupKey: string, items: T[]): ReactNode => {
    if (kind === "kn") return items.map(row);
    const split = characterSplit(items);
    return (
      <>
        {split.others.map(row)}
        {split.characterItems.length > 0 && (
          <>
            {split.others.length > 0 && <div className="my-1 border-t border-white/10" />}
            <div className="px-1 text-[10px] font-semibold uppercase tracking-wide opacity-70" data-by-character="">
              By Character <span className="opacity-90">{split.characterItems.length}</span>
            </div>
            {split.byCharacter.map(({ name, items: charItems }) => {
              const key = `${groupKey}:${name}`;
              return (
                <div key={key} data-char-group={name}>
                  <button type="button" className="flex w-full items-center gap-1 px-1 py-0.5 text-left text-[11px]" onClick={() => toggle(key)}>
                    <span className="font-semibold">{name}</span>
                    <span className="opacity-80">{charItems.length}</span>
                    <span className="ml-auto opacity-80">{collapsed.has(key) ? "▸" : "▾"}</span>
                  </button>
                  {!collapsed.has(key) && <div className="flex flex-col gap-1 pl-2">{charItems.map(row)}</div>}
                </div>
              );
            })}
          </>
        )}
      </>
    );
  };

  let body: ReactNode;
  const emptyState = (example: string, text: string | null) => (
    <div className="px-4 py-8 text-center text-[12px] opacity-70" data-arc-empty="">
      <div className="italic">“{example}”</div>
      {text && <div className="mt-2">{text}</div>}
    </div>
  );
  if (kind === "kn" && shown.length === 0) body = emptyState(texts.emptyExample, texts.emptyText);
  else if (list.length === 0) body = emptyState(texts.emptyExample, texts.emptyText);
  else if (shown.length === 0) body = <div className="px-4 py-8 text-center text-[12px] opacity-70">No items match this filter.</div>;
  else if (kind === "pp" && filters.status !== "all") body = <div className="flex flex-col gap-1">{groupBody("all", shown)}</div>;
  else {
    body = statusGroups(shown).map((group) => {
      const key = `status:${group.key}`;
      const collapsible = kind === "sq" && group.key !== "open";
      const isCollapsed = collapsible && collapsed.has(key);
      return (
        <section key={group.key} data-status-group={group.key} className="mb-2">
          <button
            type="button"
            disabled={!collapsible}
            className="flex w-full items-center gap-1 px-1 py-1 text-left text-[11px] font-semibold uppercase tracking-wide"
            style={group.key === "closed" ? { color: "#4ade80" } : undefined}
            onClick={() => toggle(key)}
          >
            {groupLabels[kind][group.key]} <span className="opacity-90">{group.items.length}</span>
            {collapsible && <span className="ml-auto opacity-80">{isCollapsed ? "▸" : "▾"}</span>}
          </button>
          {!isCollapsed && <div className="flex flex-col gap-1">{groupBody(group.key, group.items)}</div>}
        </section>
      );
    });
  }

  return (
    <div
      className="sticky-side-panel sticky top-0 flex flex-col overflow-hidden text-slate-100"
      data-arc-panel={kind}
      style={{ width, maxWidth: "100%", height: "calc(100vh - 20px)", borderRadius: 18, background: "var(--glass-panel-a)" }}
    >
      <div className="flex items-center gap-2 px-3 pt-3 pb-2">
        <img src={texts.icon} alt="" className="h-5 w-5" onError={(event) => (event.currentTarget.style.visibility = "hidden")} />
        <h2 className="text-[14px] font-semibold">{texts.title}</h2>
        <span data-arc-badge="" className="rounded-full bg-white/15 px-1.5 text-[10px] font-semibold">
          {badge}
        </span>
        {props.onOpenArcMatrix && (
          <button
            type="button"
            className="ml-auto rounded border border-white/15 px-2 py-0.5 text-[10px]"
            title="Open the Arcs matrix — every element's arc in one view"
            onClick={props.onOpenArcMatrix}
          >
            View all Arcs
          </button>
        )}
        <button
          type="button"
          className={`${props.onOpenArcMatrix ? "" : "ml-auto "}px-1 text-[13px] opacity-70 hover:opacity-100`}
          title={`Close ${texts.title}`}
          aria-label={`Close ${texts.title}`}
          onClick={props.onClose}
        >
          ✕
        </button>
      </div>
      <ArcFilterBar kind={kind} filters={filters} allChars={allChars} onFilters={setFilters} />
      <div className="px-3 pb-2">
        <button
          type="button"
          className="w-full rounded-lg py-1.5 text-[12px] font-semibold text-white"
          style={{ background: texts.addColor }}
          onMouseEnter={(event) => (event.currentTarget.style.background = texts.addHover)}
          onMouseLeave={(event) => (event.currentTarget.style.background = texts.addColor)}
          onClick={addItem}
        >
          {texts.addLabel}
        </button>
      </div>
      <div className={`${kind === "kn" ? "" : "sq-panel-scroll "}min-h-0 flex-1 overflow-y-auto px-3 pb-3`}>{body}</div>
    </div>
  );
}
