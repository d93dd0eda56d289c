// The inline editor of one arc item: its text or name, type, characters,
// boards, status, anchors and notes, then "Remove", "View path" and
// "Confirm". Every change goes out as an update of the item.

import { useEffect, useRef, type ReactNode } from "react";
import type { ArcStep } from "../board/arcSteps";
import { ArcAnchorRows, type BoardPlaces } from "./ArcAnchorRows";
import { boardChipOn, toggledBoards } from "./arcPanelModel";
import { arcPanelTexts, statusesOf } from "./arcPanelTexts";
import { arcTypeColor, arcTypeLabel, type ArcItem, type ArcKind, type KnowledgeItem } from "../records/arcRecords";

export interface ArcItemEditorProps extends BoardPlaces {
  kind: ArcKind;
  item: ArcItem;
  /** The kind's whole list, for the misdirection items a correction may name. */
  list: readonly ArcItem[];
  allChars: readonly string[];
  planners?: readonly { id: string; name: string }[];
  /** The knowledge name being typed, not yet written. */
  pendingName?: string;
  onPendingName?: (name: string) => void;
  onCommitName?: () => void;
  onItem(update: (item: ArcItem) => ArcItem): void;
  onRemove(): void;
  onViewPath(): void;
  onConfirm(): void;
  onAddScene?: (step: ArcStep) => void;
}

const textOf = (kind: ArcKind, item: ArcItem) => String((item as unknown as Record<string, unknown>)[arcPanelTexts[kind].textField] ?? "");

function Section({ label, color, children }: { label: string; color?: string; children: ReactNode }) {
  return (
    <div className="mt-2" data-editor-section={label}>
      <div className="mb-0.5 text-[10px] font-semibold uppercase tracking-wide opacity-60" style={color ? { color, opacity: 1 } : undefined}>
        {label}
      </div>
      {children}
    </div>
  );
}

const chipClass = (on: boolean) =>
  `rounded-full border px-2 py-0.5 text-[10px] ${on ? "border-transparent bg-white/25 font-semibold" : "border-white/15 opacity-60"}`;

export function ArcItemEditor(props: ArcItemEditorProps) {
  const { kind, item, list, allChars, planners, onItem } = props;
  const texts = arcPanelTexts[kind];
  const root = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (kind === "sq") return;
    // Plants and knowledge bring their opened editor into view once it has been laid out.
    const timer = setTimeout(() => root.current?.scrollIntoView({ block: "nearest", behavior: "smooth" }), 50);
    return () => clearTimeout(timer);
  }, [kind, item.id]);

  const typeColor = arcTypeColor(kind, item.type);
  const chars = item.charNames ?? [];
  const field = texts.textField;
  const textInput =
    kind === "sq" ? (
      <textarea
        aria-label="Question"
        className="w-full resize-none rounded border border-white/15 bg-black/20 px-2 py-1 text-[12px]"
        rows={2}
        spellCheck
        placeholder={texts.textPlaceholder}
        value={textOf(kind, item)}
        onChange={(event) => onItem((current) => ({ ...current, text: event.target.value }))}
      />
    ) : (
      <input
        aria-label="Name"
        className="w-full rounded border border-white/15 bg-black/20 px-2 py-1 text-[12px]"
        spellCheck={kind === "pp"}
        placeholder={texts.textPlaceholder}
        value={kind === "kn" ? (props.pendingName ?? textOf(kind, item)) : textOf(kind, item)}
        onChange={(event) => {
          const value = event.target.value;
          if (kind === "kn") props.onPendingName?.(value);
          else onItem((current) => ({ ...current, [field]: value }));
        }}
        onBlur={kind === "kn" ? props.onCommitName : undefined}
      />
    );

  const typeSection = (
    <Section label="Type">
      <select
        aria-label="Type"
        className="w-full rounded border border-white/15 bg-black/20 px-1.5 py-1 text-[11px] font-semibold"
        style={{ color: typeColor }}
        value={item.type}
        onChange={(event) => onItem((current) => ({ ...current, type: event.target.value }))}
      >
        {!texts.types.some((t) => t.type === item.type) && <option value={item.type}>{arcTypeLabel(kind, item.type)}</option>}
        {texts.types.map((t) => (
          <option key={t.type} value={t.type} style={{ color: t.color }}>
            {t.label}
          </option>
        ))}
      </select>
    </Section>
  );

  const misdirections = list.filter((other) => other.type === "misdirection" && other.id !== item.id);
  const correctsSection = kind === "kn" && item.type === "correction" && list.some((other) => other.type === "misdirection") && (
    <Section label="Corrects Misdirection">
      <select
        aria-label="Corrects Misdirection"
        className="w-full rounded border border-white/15 bg-black/20 px-1.5 py-1 text-[11px]"
        value={(item as KnowledgeItem).corrects ?? ""}
        onChange={(event) => onItem((current) => ({ ...current, corrects: event.target.value || null }))}
      >
        <option value="">— not linked —</option>
        {misdirections.map((other) => (
          <option key={other.id} value={other.id}>
            {textOf(kind, other) || "Untitled misdirection"}
          </option>
        ))}
      </select>
    </Section>
  );

  const charactersSection = allChars.length > 0 && (
    <Section label="Characters" color={item.type === "character" ? texts.characterLabelColor : undefined}>
      <div className="flex flex-wrap gap-1">
        {allChars.map((name) => (
          <button
            key={name}
            type="button"
            aria-pressed={chars.includes(name)}
            className={chipClass(chars.includes(name))}
            onClick={() =>
              onItem((current) => {
                const now = current.charNames ?? [];
                return { ...current, charNames: now.includes(name) ? now.filter((n) => n !== name) : [...now, name] };
              })
            }
          >
            {name}
          </button>
        ))}
        {chars.length > 0 && (
          <button type="button" className="px-1 text-[10px] underline opacity-60" onClick={() => onItem((current) => ({ ...current, charNames: [] }))}>
            clear
          </button>
        )}
      </div>
    </Section>
  );

  const boardsSection = planners && planners.length > 1 && (
    <Section label="Boards">
      <div className="flex flex-wrap gap-1">
        {planners.map((board) => (
          <button
            key={board.id}
            type="button"
            aria-pressed={boardChipOn(item, board.id)}
            className={chipClass(boardChipOn(item, board.id))}
            onClick={() =>
              onItem((current) => ({ ...current, plannerIds: toggledBoards(current, board.id, planners.map((p) => p.id)) }))
            }
          >
            {board.name}
          </button>
        ))}
      </div>
    </Section>
  );

  const statuses = statusesOf(kind);
  const statusSection = (
    <Section label="Status">
      <div className="flex gap-1">
        {statuses.map((status, n) => (
          <button
            key={status}
            type="button"
            aria-pressed={item.status === status}
            className={`flex-1 rounded border px-1.5 py-1 text-[10px] ${item.status === status ? "border-white/40 bg-white/20 font-semibold" : "border-white/10 opacity-70"}`}
            onClick={() => onItem((current) => ({ ...current, status }))}
          >
            {texts.statusButtons[n]}
          </button>
        ))}
      </div>
    </Section>
  );

  const anchors = (
    <ArcAnchorRows
      kind={kind}
      item={item}
      texts={texts}
      onItem={onItem}
      onAddScene={props.onAddScene}
      slotTitles={props.slotTitles}
      stackTitles={props.stackTitles}
      nonNullMask={props.nonNullMask}
      uidAtPos={props.uidAtPos}
      cardUidToPos={props.cardUidToPos}
    />
  );

  const sections =
    kind === "kn"
      ? [typeSection, correctsSection, statusSection, charactersSection, boardsSection]
      : [typeSection, charactersSection, boardsSection, statusSection];

  return (
    <div ref={root} data-arc-editor={item.id} className="border-t border-white/10 px-3 pt-2 pb-3" style={{ borderLeft: `3px solid ${typeColor}` }}>
      {textInput}
      {sections.map((section, n) => section && <div key={n}>{section}</div>)}
      {anchors}
      <textarea
        aria-label="Notes"
        className="mt-2 w-full resize-none rounded border border-white/15 bg-black/20 px-2 py-1 text-[11px]"
        rows={3}
        spellCheck={kind !== "kn"}
        placeholder={texts.notesPlaceholder}
        value={item.notes ?? ""}
        onChange={(event) => onItem((current) => ({ ...current, notes: event.target.value }))}
      />
      <div className="mt-2 flex gap-2">
        <button type="button" className="rounded px-2 py-1 text-[11px] text-red-300 hover:bg-red-500/20" onClick={props.onRemove}>
          Remove
        </button>
        <button type="button" className="rounded px-2 py-1 text-[11px] opacity-80 hover:bg-white/10" onClick={props.onViewPath}>
          View path
        </button>
        <button
          type="button"
          className="ml-auto rounded px-3 py-1 text-[11px] font-semibold text-white"
          style={{ background: texts.addColor }}
          onClick={props.onConfirm}
        >
          Confirm
        </button>
      </div>
    </div>
  );
}
