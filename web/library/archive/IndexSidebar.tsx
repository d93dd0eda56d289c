// The index's selections: on wide windows a sidebar of lens families with
// their categories and sea areas with their lenses; on narrow ones a single
// selection list.

import { useState } from "react";
import { getLensFamilyColor, familyShortName } from "../cards/cardColors";
import { cardHexColor } from "../../planner/records/cardColor";
import type { IndexSummary, Selection } from "./indexQuery";

export interface IndexSidebarProps {
  summary: IndexSummary;
  selection: Selection;
  onSelect(selection: Selection): void;
}

const same = (a: Selection, b: Selection) => JSON.stringify(a) === JSON.stringify(b);

export function IndexSidebar({ summary, selection, onSelect }: IndexSidebarProps) {
  const [openFamily, setOpenFamily] = useState<string | null>(null);
  const [openArea, setOpenArea] = useState<string | null>(null);
  const choose = (next: Selection) => {
    setOpenFamily(null);
    onSelect(next);
  };
  const entry = (label: string, count: number | null, chosen: boolean, color: string, onPress: () => void) => (
    <button
      key={label}
      type="button"
      aria-pressed={chosen}
      className="flex w-full items-center justify-between rounded px-2 py-1 text-left text-xs"
      style={{ background: `${color}${chosen ? "25" : "0d"}`, borderLeft: chosen ? `3px solid ${color}` : "3px solid transparent" }}
      onClick={onPress}
    >
      <span className="truncate">{label}</span>
      {count !== null && <span className="text-muted">{count}</span>}
    </button>
  );
  return (
    <nav className="w-64 shrink-0 space-y-1" aria-label="Categories" data-index-sidebar>
      <div className="flex items-center justify-between rounded-t-lg bg-navy px-3 py-2 text-sm font-semibold text-white">
        <span>Categories</span>
        <span>{summary.totalCount + summary.psychCardCount}</span>
      </div>
      {entry("All techniques", null, selection.kind === "all", "#64748b", () => choose({ kind: "all" }))}
      {summary.lensGroups.map((family) => {
        const color = cardHexColor(family.color) ?? getLensFamilyColor(family.lensName);
        const holds = selection.kind === "category" && family.categories.some((c) => c.id === selection.categoryId);
        const open = openFamily === family.lensName || holds;
        return (
          <div key={family.lensName}>
            <button type="button" className="flex w-full justify-between px-2 py-1 text-xs font-semibold uppercase tracking-wide" onClick={() => setOpenFamily(open ? null : family.lensName)}>
              <span>{familyShortName(family.lensName)}</span>
              <span>{open ? "▲" : "▼"}</span>
            </button>
            {open &&
              family.categories.map((category) =>
                entry(category.name, category.count, selection.kind === "category" && selection.categoryId === category.id, color, () =>
                  choose({ kind: "category", categoryId: category.id, name: category.name }),
                ),
              )}
          </div>
        );
      })}
      {entry("All Psychology", null, selection.kind === "allPsych", "#64748b", () => choose({ kind: "allPsych" }))}
      {summary.psychAreas.map((area) => {
        const color = cardHexColor(area.color) ?? "#64748b";
        const holds = (selection.kind === "area" && selection.slug === area.slug) || (selection.kind === "lens" && area.lenses.some((l) => l.lensName === selection.lensName));
        const open = openArea === area.slug || holds;
        return (
          <div key={area.slug}>
            <button type="button" className="flex w-full justify-between px-2 py-1 text-xs font-semibold uppercase tracking-wide" onClick={() => setOpenArea(open ? null : area.slug)}>
              <span>{area.label}</span>
              <span>{open ? "▲" : "▼"}</span>
            </button>
            {open && (
              <>
                {entry(`All ${area.label}`, area.totalCount, same(selection, { kind: "area", slug: area.slug, label: area.label, color: area.color }), color, () =>
                  choose({ kind: "area", slug: area.slug, label: area.label, color: area.color }),
                )}
                {area.lenses.map((lens) =>
                  entry(lens.lensName, lens.count, selection.kind === "lens" && selection.lensName === lens.lensName, cardHexColor(lens.color) ?? color, () =>
                    choose({ kind: "lens", lensName: lens.lensName, color: lens.color }),
                  ),
                )}
              </>
            )}
          </div>
        );
      })}
    </nav>
  );
}

/** The narrow window's single list of every selection. */
export function IndexSelect({ summary, selection, onSelect }: IndexSidebarProps) {
  const options: { key: string; label: string; group: string; value: Selection }[] = [{ key: "all", label: "All Techniques", group: "", value: { kind: "all" } }];
  for (const family of summary.lensGroups) {
    for (const c of family.categories) options.push({ key: `c${c.id}`, label: `${c.name} (${c.count})`, group: familyShortName(family.lensName), value: { kind: "category", categoryId: c.id, name: c.name } });
  }
  options.push({ key: "psych", label: "All Psychology", group: "── Psychology ──", value: { kind: "allPsych" } });
  for (const area of summary.psychAreas) {
    options.push({ key: `a${area.slug}`, label: `All ${area.label} (${area.totalCount})`, group: area.label, value: { kind: "area", slug: area.slug, label: area.label, color: area.color } });
    for (const lens of area.lenses) options.push({ key: `l${area.slug}-${lens.lensName}`, label: `${lens.lensName} (${lens.count})`, group: area.label, value: { kind: "lens", lensName: lens.lensName, color: lens.color } });
  }
  const groups = [...new Set(options.map((o) => o.group))];
  const current = options.find((o) => same(o.value, selection))?.key ?? "all";
  return (
    <select
      aria-label="Category"
      className="w-full rounded border border-card-border bg-card-bg px-2 py-1 text-sm"
      value={current}
      onChange={(event) => {
        const chosen = options.find((o) => o.key === event.target.value);
        if (chosen) onSelect(chosen.value);
      }}
    >
      {groups.map((group) =>
        group ? (
          <optgroup key={group} label={group}>
            {options.filter((o) => o.group === group).map((o) => <option key={o.key} value={o.key}>{o.label}</option>)}
          </optgroup>
        ) : (
          options.filter((o) => o.group === group).map((o) => <option key={o.key} value={o.key}>{o.label}</option>)
        ),
      )}
    </select>
  );
}
