// The question and plant popups of a card, in the scene-card form (filter,
// suggestions, type groups) and the smaller stack-card form. Drawn over the
// page; every choice goes out through the host card's callbacks.

import { useEffect, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { plantPayoffTypes, storyQuestionTypes, type ArcType } from "../../records/arcRecords";
import { inkOf, readableOn } from "../../records/colors";
import { plantPayoffMatchesCard, storyQuestionMatchesCard } from "../../records/codecs/cardLinks";
import { arcTypeStyle, isDone, type CardPlantPayoff, type CardStoryQuestion } from "../scene/arcRows";
import type { ArcPopupState } from "../scene/arcPopupState";
import {
  anchorPressValue,
  arcPopupPlacement,
  cutText,
  emptyTexts,
  plantSections,
  plantToggles,
  popupSizes,
  questionSections,
  questionToggles,
  stackSections,
  type PopupCard,
  type PopupForm,
  type PopupKind,
  type RowToggles,
} from "./arcPopupModel";

export interface ArcPopupCallbacks {
  onAddStoryQuestion?: (text: string, type: string) => void;
  onLinkStoryQuestion?: (id: string, field: "raisedAt" | "answeredAt", slot: number | null, cardUid: string | null) => void;
  onToggleStageQuestion?: (id: string, slot: number, cardUid: string | null) => void;
  onAddPlantPayoff?: (name: string, type: string) => void;
  onLinkPlantPayoff?: (id: string, field: "plantedAt" | "payoffAt", slot: number | null, cardUid: string | null) => void;
  onToggleAppearance?: (id: string, slot: number, cardUid: string | null) => void;
}

export interface ArcPopupProps {
  popup: ArcPopupState;
  form: PopupForm;
  card: PopupCard;
  /** The board's questions and plants, read on every drawing. */
  lists: () => { questions: readonly CardStoryQuestion[]; plants: readonly CardPlantPayoff[] };
  /** The latest callbacks, read when a row is pressed. */
  callbacks: () => ArcPopupCallbacks;
  onClose: () => void;
}

const toggleColors = { raised: "#8baede", stage: "#fbbf24", answered: "#4ade80", payoff: "#4ade80", plant: "#5eead4" } as const;

const texts: Record<PopupKind, { title: string; add: string; filter: string; types: readonly ArcType[]; defaultType: string; roles: [keyof typeof toggleColors, "stage", keyof typeof toggleColors] }> = {
  sq: { title: "Story Questions", add: "Raise a new question…", filter: "Filter questions…", types: storyQuestionTypes, defaultType: "central", roles: ["raised", "stage", "answered"] },
  pp: { title: "Plants & Payoffs", add: "Name a new plant…", filter: "Filter plants…", types: plantPayoffTypes, defaultType: "object", roles: ["plant", "stage", "payoff"] },
};

interface Row {
  id: string;
  text: string;
  type: string | undefined;
  closed: boolean;
  toggles: RowToggles;
}

function Section({ title, count, note, children, onHeader }: { title: string; count: number; note?: string; children: ReactNode; onHeader?: () => void }) {
  const heading = (
    <>
      {title} <span className="text-muted">({count})</span>
      {note && <span className="ml-1 font-normal normal-case text-muted">{note}</span>}
    </>
  );
  return (
    <section className="mt-2" data-popup-section={title}>
      {onHeader ? (
        <button type="button" className="w-full text-left text-[10px] font-semibold uppercase tracking-wide" onClick={onHeader}>
          {heading}
        </button>
      ) : (
        <h4 className="text-[10px] font-semibold uppercase tracking-wide">{heading}</h4>
      )}
      {children}
    </section>
  );
}

export function ArcPopup(props: ArcPopupProps) {
  const { popup, form, card, callbacks, onClose } = props;
  const kind = popup.kind;
  const t = texts[kind];
  const [draft, setDraft] = useState("");
  const [type, setType] = useState(t.defaultType);
  const [filter, setFilter] = useState("");
  const [folded, setFolded] = useState<ReadonlySet<string>>(new Set());
  // A callback may change an item that is not linked to this card, which
  // would not redraw the card: the popup redraws itself after each one.
  const [, redraw] = useState(0);
  const { questions, plants } = props.lists();
  const onCloseRef = useRef(onClose);
  onCloseRef.current = onClose;

  useEffect(() => {
    const press = (event: MouseEvent) => {
      const target = event.target as Element | null;
      if (!target?.closest?.(`[data-${kind}-popup]`)) onCloseRef.current();
    };
    // Captured: the card's own controls stop presses from bubbling.
    document.addEventListener("mousedown", press, true);
    return () => document.removeEventListener("mousedown", press, true);
  }, [kind]);

  const scene = form === "scene";
  const cut = kind === "sq" && scene ? 46 : 40;
  const questionRow = (q: CardStoryQuestion): Row => ({ id: q.id, text: q.text ?? "", type: q.type, closed: isDone(q.status), toggles: questionToggles(q, card) });
  const plantRow = (p: CardPlantPayoff): Row => ({ id: p.id, text: p.name ?? "", type: p.type, closed: isDone(p.status), toggles: plantToggles(p, card) });

  const sections: { title: string; note?: string; rows: Row[]; type?: string }[] = [];
  let filterShown = false;
  let filterFirst = false;
  if (kind === "sq" && scene) {
    const s = questionSections(questions, card, filter);
    filterShown = s.openCount > 3;
    filterFirst = filterShown;
    sections.push({ title: "Linked to this scene", rows: s.linked.map(questionRow) });
    if (filter.trim() === "") sections.push({ title: "Suggested", note: "based on characters & location", rows: s.suggested.map(questionRow) });
    for (const group of s.groups) sections.push({ title: arcTypeStyle("sq", group.type).label, type: group.type, rows: group.items.map(questionRow) });
  } else if (kind === "pp" && scene) {
    const s = plantSections(plants, card, filter);
    filterShown = plants.length > 3;
    sections.push({ title: "Linked to this scene", rows: s.linked.map(plantRow) }, { title: "Other plants", rows: s.other.map(plantRow) });
  } else if (kind === "sq") {
    const s = stackSections(questions, (q) => storyQuestionMatchesCard(q, card.uid, card.slotIndex, card.stackIndex));
    sections.push({ title: "Raised here", rows: s.here.map(questionRow) }, { title: "Other questions", rows: s.other.map(questionRow) });
  } else {
    const s = stackSections(plants, (p) => plantPayoffMatchesCard(p, card.uid, card.slotIndex, card.stackIndex));
    sections.push({ title: "Planted here", rows: s.here.map(plantRow) }, { title: "Other plants", rows: s.other.map(plantRow) });
  }
  const shown = sections.filter((section) => section.rows.length > 0);

  const add = () => {
    const text = draft.trim();
    if (!text) return;
    if (kind === "sq") callbacks().onAddStoryQuestion?.(text, type);
    else callbacks().onAddPlantPayoff?.(text, type);
    setDraft("");
    redraw((n) => n + 1);
    if (kind === "sq") onClose();
  };

  const press = (row: Row, role: 0 | 1 | 2) => {
    send(row, role);
    redraw((n) => n + 1);
  };
  const send = (row: Row, role: 0 | 1 | 2) => {
    const c = callbacks();
    if (role === 1) {
      const slot = card.slotIndex ?? 0;
      if (kind === "sq") c.onToggleStageQuestion?.(row.id, slot, card.uid);
      else c.onToggleAppearance?.(row.id, slot, card.uid);
      return;
    }
    const lit = role === 0 ? row.toggles.start : row.toggles.end;
    const value = anchorPressValue(lit, card);
    if (kind === "sq") c.onLinkStoryQuestion?.(row.id, role === 0 ? "raisedAt" : "answeredAt", value, card.uid);
    else c.onLinkPlantPayoff?.(row.id, role === 0 ? "plantedAt" : "payoffAt", value, card.uid);
  };

  // Escape handled here is marked so, so that a dialog behind the popup (the beat writer) keeps open.
  const onDraftKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") add();
    else if (event.key === "Escape") {
      event.preventDefault();
      onClose();
    }
  };
  const onFilterKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "Escape") return;
    event.preventDefault();
    if (filter !== "") setFilter("");
    else onClose();
  };

  const size = popupSizes[form][kind];
  const place = arcPopupPlacement(popup.anchor, { width: window.innerWidth, height: window.innerHeight }, size);
  const marker = kind === "sq" ? { "data-sq-popup": "" } : { "data-pp-popup": "" };
  const empty = emptyTexts(kind, form, filter);

  return createPortal(
    <div
      {...marker}
      role="dialog"
      aria-label={t.title}
      className="fixed z-[1000] flex flex-col overflow-hidden rounded-lg border border-card-border bg-popup text-foreground shadow-xl"
      style={{ left: place.left, top: place.top, bottom: place.bottom, width: size.width, maxHeight: place.maxHeight }}
      onClick={(event) => event.stopPropagation()}
    >
      <div className="flex items-center justify-between border-b border-card-border px-3 py-2">
        <h3 className="text-xs font-semibold">{t.title}</h3>
        <button type="button" aria-label="Close" onClick={onClose}>
          ✕
        </button>
      </div>
      <div className="flex flex-col gap-1 border-b border-card-border px-3 py-2">
        <div className="flex gap-1">
          <input
            className="min-w-0 flex-1 rounded border border-card-border bg-transparent px-2 py-1 text-xs"
            placeholder={t.add}
            value={draft}
            autoFocus={!filterFirst}
            onChange={(event) => setDraft(event.target.value)}
            onKeyDown={onDraftKey}
          />
          <button type="button" aria-label="Add" className="px-2 text-sm" onClick={add}>
            +
          </button>
        </div>
        <div className="flex flex-wrap gap-1">
          {t.types.map((entry) => (
            <button
              key={entry.type}
              type="button"
              aria-pressed={entry.type === type}
              className="rounded-full px-2 py-0.5 text-[10px]"
              style={{ background: entry.type === type ? entry.color : "transparent", border: `1px solid ${entry.color}`, color: entry.type === type ? readableOn(entry.color, "#1a1a2e") : inkOf(entry.color) }}
              onClick={() => setType(entry.type)}
            >
              {entry.label}
            </button>
          ))}
        </div>
        {filterShown && (
          <input
            className="rounded border border-card-border bg-transparent px-2 py-1 text-xs"
            placeholder={t.filter}
            value={filter}
            autoFocus={filterFirst}
            onChange={(event) => setFilter(event.target.value)}
            onKeyDown={onFilterKey}
          />
        )}
      </div>
      <div className="min-h-0 flex-1 overflow-y-auto px-3 pb-3">
        {shown.length === 0 ? (
          <p className="mt-3 text-center text-xs text-muted" data-popup-empty>
            {empty[0]}
            {empty[1] && (
              <>
                <br />
                {empty[1]}
              </>
            )}
          </p>
        ) : (
          shown.map((section) => {
            const group = section.type;
            const isFolded = group !== undefined && folded.has(group);
            const fold = group === undefined ? undefined : () => setFolded((now) => {
              const next = new Set(now);
              if (next.has(group)) next.delete(group);
              else next.add(group);
              return next;
            });
            return (
              <Section key={section.title} title={section.title} count={section.rows.length} note={section.note} onHeader={fold}>
                {!isFolded &&
                  section.rows.map((row) => (
                    <div
                      key={row.id}
                      data-popup-row={row.id}
                      className="mt-1 flex items-center gap-1 rounded px-1 py-0.5 text-xs"
                      style={row.closed ? { background: "rgba(74, 222, 128, 0.15)" } : undefined}
                    >
                      <span className="min-w-0 flex-1 truncate" title={row.text}>
                        {cutText(row.text, cut)}
                      </span>
                      <span className="text-[9px]" style={{ color: inkOf(arcTypeStyle(kind, row.type).color) }}>
                        {arcTypeStyle(kind, row.type).label}
                      </span>
                      {t.roles.map((role, n) => {
                        const lit = n === 0 ? row.toggles.start : n === 1 ? row.toggles.stage : row.toggles.end;
                        return (
                          <button
                            key={role}
                            type="button"
                            aria-pressed={lit}
                            disabled={row.toggles.disabled}
                            className={`rounded border px-1 text-[9px] disabled:opacity-30 ${lit ? "" : "text-foreground/70"}`}
                            // Dim: the popup's own ink, faded but readable, ringed in the toggle's colour.
                            style={{ color: lit ? "#0f172a" : undefined, background: lit ? toggleColors[role] : "transparent", borderColor: toggleColors[role] }}
                            onClick={() => press(row, n as 0 | 1 | 2)}
                          >
                            {role}
                          </button>
                        );
                      })}
                    </div>
                  ))}
              </Section>
            );
          })
        )}
      </div>
    </div>,
    document.body,
  );
}
