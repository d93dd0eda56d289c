// Location Usage: scenes and words per setting, the single-use places and
// the scenes with no location.

import { formatCount } from "../records/textFormat";
import { insight, plural, type Insight } from "./insights";
import { locationGroups, shortPlaceName, unspecifiedLocation } from "./manuscript";
import { perModel } from "./reportModel";
import type { ReportViewProps } from "./reportView";
import { EmptyText, Insights, Panel, SectionHeader, Tiles } from "./widgets";
import { largest } from "../records/lists";
import { counted } from "../text/counted";

const groupColors = ["#4f7cc0", "#7a9c5b", "#c08a4f", "#8a6bbf", "#4f9c94", "#b25f6f", "#6e7282"];

const groupsOf = perModel((model) => locationGroups(model.rows));

export function LocationsView({ model, openScene }: ReportViewProps) {
  const header = (
    <SectionHeader
      title="Location Usage"
      subtitle="Where the book spends its time. Scenes and words per setting, single-use rooms, and scenes with no location set."
    />
  );
  const groups = groupsOf(model);
  const named = groups.filter((group) => group.name !== unspecifiedLocation);
  if (named.length === 0) {
    return (
      <>
        {header}
        <EmptyText>No locations set on scenes yet.</EmptyText>
      </>
    );
  }
  const single = named.filter((group) => group.rows.length === 1);
  const unspecified = groups.find((group) => group.name === unspecifiedLocation)?.rows.length ?? 0;
  const top = named[0];
  const n = model.rows.length;
  const most = largest(groups.map((group) => group.rows.length), 1);
  const readings: Insight[] = [
    insight("info", `${top.name} carries ${top.rows.length} of ${counted(n, "scene")} (${Math.round((top.rows.length / n) * 100)}%)`, " — the book's centre of gravity."),
  ];
  if (single.length > 0) {
    readings.push(
      insight(
        "good",
        `${single.length} single-use ${plural(single.length, "location")}:`,
        ` ${single
          .slice(0, 3)
          .map((group) => group.name)
          .join(", ")}. High-impact settings, or candidates to merge.`,
      ),
    );
  }
  if (unspecified > 0) {
    readings.push(insight("warn", `${unspecified} ${unspecified === 1 ? "scene has" : "scenes have"} no location set.`, " Worth pinning down before drafting."));
  }
  let colour = 0;
  return (
    <>
      {header}
      <Tiles
        tiles={[
          { label: "Locations used", value: named.length, sub: "named settings" },
          { label: "Most-used", value: top.rows.length, unit: " sc", sub: top.name },
          {
            label: "Single-use",
            value: single.length,
            sub:
              single
                .slice(0, 3)
                .map((group) => shortPlaceName(group.name))
                .join(" · ") || "none",
          },
          { label: "No location set", value: unspecified, unit: " sc", sub: "unassigned scenes" },
        ]}
      />
      <Panel title="Scenes per location" note="bar = scene count · label = words">
        <div className="rh-acts">
          {groups.map((group) => {
            const fill = group.name === unspecifiedLocation ? "var(--rh-line)" : groupColors[colour++ % groupColors.length];
            return (
              <button type="button" key={group.name} className="rh-act rh-row-button" data-location={group.name} onClick={() => openScene(group.rows[0])}>
                <span className="rh-act-label">{group.name}</span>
                <span className="rh-bar">
                  <span className="rh-bar-fill" style={{ width: `${(group.rows.length / most) * 100}%`, background: fill }} />
                </span>
                <span className="rh-act-figures">
                  {group.rows.length} sc{group.words > 0 && ` · ${formatCount(group.words)} w`}
                </span>
              </button>
            );
          })}
        </div>
      </Panel>
      <Insights lines={readings} />
    </>
  );
}
