import {
  arcTypeStyle,
  isDone,
  isDropped,
  knowledgeRole,
  orderedArcItems,
  plantRole,
  type ArcKind,
  type CardKnowledgeItem,
  type CardPlantPayoff,
  type CardStoryQuestion,
} from "./arcRows";
import type { HostProps } from "./sceneCardProps";

interface Row {
  id: string;
  text: string;
  kind: ArcKind;
  type: string | undefined;
  status: string | undefined;
  role?: string;
  open: () => void;
}

function Section({ heading, rows }: { heading: string; rows: Row[] }) {
  if (rows.length === 0) return null;
  return (
    <div className="mt-1.5" data-arc-section={heading}>
      <div className="text-[9px] font-semibold uppercase tracking-wide opacity-90">
        {heading} <span>{rows.length}</span>
      </div>
      {rows.map((row) => {
        const style = arcTypeStyle(row.kind, row.type);
        const dropped = isDropped(row.status);
        return (
          <button
            key={row.id}
            type="button"
            className="mt-0.5 flex w-full items-start gap-1 rounded px-1 py-0.5 text-left text-[10px] hover:bg-black/5"
            style={{ borderLeft: `3px solid ${style.color}` }}
            onClick={(event) => (event.stopPropagation(), row.open())}
          >
            <span className={`line-clamp-2 flex-1 ${dropped ? "line-through opacity-60" : ""}`}>
              {dropped && "– "}
              {row.text}
            </span>
            <span className="shrink-0 text-[8px]">{style.label}</span>
            {row.role && <span className="shrink-0 text-[8px] font-semibold opacity-80">{row.role}</span>}
            {isDone(row.status) && <span className="shrink-0 text-[9px] font-bold text-done">✓</span>}
          </button>
        );
      })}
    </div>
  );
}

interface LinkedArcListsProps {
  host: HostProps;
  uid: string | null | undefined;
  slotIndex: number;
  questions: readonly CardStoryQuestion[];
  plants: readonly CardPlantPayoff[];
  knowledge?: readonly CardKnowledgeItem[];
  /** The Time Craft form: "Questions" and "Plants" only. */
  simple?: boolean;
}

export function LinkedArcLists({ host, uid, slotIndex, questions, plants, knowledge = [], simple }: LinkedArcListsProps) {
  const questionRows = orderedArcItems("sq", questions).map<Row>((item) => ({
    id: item.id,
    text: item.text ?? "",
    kind: "sq",
    type: item.type,
    status: item.status,
    open: () => host().onOpenSqPath?.(item),
  }));
  const plantRows = orderedArcItems("pp", plants).map<Row>((item) => ({
    id: item.id,
    text: item.name ?? "",
    kind: "pp",
    type: item.type,
    status: item.status,
    role: plantRole(item, uid, slotIndex),
    open: () => host().onOpenPpPath?.(item),
  }));
  const knowledgeRows = simple
    ? []
    : knowledge.map<Row>((item) => ({
        id: item.id,
        text: item.name ?? "",
        kind: "kn",
        type: item.type,
        status: item.status,
        role: knowledgeRole(item, uid, slotIndex),
        open: () => host().onOpenKnPath?.(item),
      }));
  return (
    <div className="relative z-10" data-arc-lists>
      <Section heading="Questions" rows={questionRows} />
      <Section heading={simple ? "Plants" : "Plants & Payoffs"} rows={plantRows} />
      <Section heading="Knowledge" rows={knowledgeRows} />
    </div>
  );
}
