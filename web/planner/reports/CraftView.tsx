// Craft Deployment: how the techniques and their categories spread over the
// rows, and where the same technique runs for three scenes or more.

import { cardCache } from "../store/cardCache";
import type { CardId } from "../records/cardIdentity";
import { craftStats, type CardInfo } from "./craft";
import { insight, type Insight } from "./insights";
import { perModel } from "./reportModel";
import type { ReportViewProps } from "./reportView";
import { EmptyText, Insights, Panel, SectionHeader, Tiles } from "./widgets";
import { largest } from "../records/lists";
import { counted } from "../text/counted";

const cachedCard = (id: CardId): CardInfo | undefined => cardCache.get(id);

const statsOf = perModel((model) => craftStats(model.rows, cachedCard));

export function CraftView({ model }: ReportViewProps) {
  const header = (
    <SectionHeader
      title="Craft Deployment"
      subtitle="How your scene techniques and their categories spread across the book, and where the same move clusters. It reveals over-reliance on one technique and long stretches running on a single note."
    />
  );
  const stats = statsOf(model);
  if (stats.used === 0) {
    return (
      <>
        {header}
        <EmptyText>No techniques assigned to scenes yet. Assign a technique card to each scene on the board to see how your craft is distributed.</EmptyText>
      </>
    );
  }
  const n = model.rows.length;
  const readings: Insight[] = stats.clusters
    .slice(0, 3)
    .map((cluster) =>
      insight(
        "warn",
        `“${cluster.name}” runs ${counted(cluster.length, "scene")} in a row`,
        ` (from scene ${cluster.first + 1}). Repeating one move can flatten the texture; vary it unless the repetition is intentional.`,
      ),
    );
  const top = stats.techniques[0];
  if (top.count / stats.used >= 0.3) {
    readings.push(
      insight("info", `“${top.name}” carries ${Math.round((top.count / stats.used) * 100)}% of tagged scenes.`, " A signature move is fine; heavy reliance is worth a deliberate look."),
    );
  }
  const bare = n - stats.used;
  if (bare > 0) readings.push(insight("info", `${bare} ${bare === 1 ? "scene has" : "scenes have"} no technique.`, " Tag them to complete the picture."));
  if (stats.clusters.length === 0 && stats.variety >= 0.5) {
    readings.push(insight("good", "Varied craft.", " No single technique dominates and nothing repeats for long."));
  }
  const mostCategory = largest(stats.categories.map((c) => c.count), 1);
  return (
    <>
      {header}
      <Tiles
        tiles={[
          { label: "Scenes with a technique", value: stats.used, unit: `/${n}`, sub: `${Math.round((stats.used / Math.max(1, n)) * 100)}% covered` },
          { label: "Distinct techniques", value: stats.unique, sub: "in play across the book" },
          { label: "Variety", value: `${Math.round(100 * stats.variety)}%`, sub: "unique per tagged scene" },
          { label: "Clusters", value: stats.clusters.length, sub: stats.clusters.length === 0 ? "none repeat 3+" : "same move, 3+ in a row" },
        ]}
      />
      <Panel title="By category">
        <div className="rh-acts">
          {stats.categories.map((category) => (
            <div key={category.name} className="rh-act" data-category={category.name}>
              <span className="rh-act-label">{category.name}</span>
              <span className="rh-bar">
                <span className="rh-bar-fill" style={{ width: `${(category.count / mostCategory) * 100}%` }} />
              </span>
              <span className="rh-act-figures">{category.count}</span>
            </div>
          ))}
        </div>
      </Panel>
      <Panel title="Most-used techniques">
        <ul className="rh-list">
          {stats.top.map((technique) => (
            <li key={technique.name} data-technique={technique.name}>
              {technique.name} <b>{technique.count}×</b>
            </li>
          ))}
        </ul>
      </Panel>
      <Insights lines={readings} />
    </>
  );
}
