// Sensory Signature: the sensory words of the prose per sense, and the
// written scenes that touch no sense.

import { formatCount } from "../records/textFormat";
import { sensoryStats } from "./craft";
import { insight, type Insight } from "./insights";
import type { ReportModel, SenseCounts } from "./reportModel";
import type { ReportViewProps } from "./reportView";
import { useSenses } from "./senses/useSenses";
import { EmptyText, Insights, Panel, SectionHeader, Tiles } from "./widgets";

const statsOfCounts = new WeakMap<SenseCounts, ReturnType<typeof sensoryStats>>();
/** The book's sensory totals, worked out once per count of its words. */
function statsOf(model: ReportModel, senses: SenseCounts) {
  if (!statsOfCounts.has(senses)) statsOfCounts.set(senses, sensoryStats(model.rows, senses));
  return statsOfCounts.get(senses)!;
}

export function SensoryView({ model, openScene }: ReportViewProps) {
  const header = (
    <SectionHeader
      title="Sensory Signature"
      subtitle="Which of the five senses your prose leans on, book-wide and scene by scene, with the scenes that run sensory-dry. Most drafts over-index on sight; this shows the imbalance so you can vary the texture."
    />
  );
  const senses = useSenses(model);
  // Shown alone while the words are being counted, which a long book's take a moment.
  if (!senses) return header;
  const stats = statsOf(model, senses);
  if (stats.grand === 0) {
    return (
      <>
        {header}
        <EmptyText>
          No sensory language detected yet. Sensory texture is read automatically from the prose you write in the Beat Writer, so this fills in as you draft.
        </EmptyText>
      </>
    );
  }
  const share = (total: number) => Math.round((total / stats.grand) * 100);
  const dominantShare = stats.dominant.total / stats.grand;
  const readings: Insight[] = [];
  if (dominantShare >= 0.5) {
    readings.push(
      insight(
        "warn",
        `${stats.dominant.label} carries ${share(stats.dominant.total)}% of the sensory writing.`,
        ` Leaning this hard on one sense flattens the texture; reach for ${stats.quietest.label.toLowerCase()} and the others.`,
      ),
    );
  }
  if (stats.dry.length > 0) {
    readings.push(
      insight(
        "info",
        `${stats.dry.length} ${stats.dry.length === 1 ? "written scene engages" : "written scenes engage"} no sense at all.`,
        " A little sensory grounding helps the reader inhabit them.",
      ),
    );
  }
  if (dominantShare < 0.4 && stats.dry.length === 0) {
    readings.push(insight("good", "Balanced sensory texture.", " No single sense dominates and every written scene engages at least one."));
  }
  return (
    <>
      {header}
      <Tiles
        tiles={[
          { label: "Dominant sense", value: stats.dominant.label, sub: `${share(stats.dominant.total)}% of sensory words` },
          { label: "Quietest sense", value: stats.quietest.label, sub: `${share(stats.quietest.total)}% of sensory words` },
          { label: "Sensory words", value: formatCount(stats.grand), sub: "across the book" },
          {
            label: "Sensory-dry scenes",
            value: stats.dry.length,
            sub: stats.dry.length === 0 ? "all written scenes engage a sense" : "written, but no sense",
          },
        ]}
      />
      <Panel title="The five senses, book-wide">
        <div className="rh-acts">
          {stats.totals.map((sense) => (
            <div key={sense.key} className="rh-act" data-sense={sense.key}>
              <span className="rh-act-label">{sense.label}</span>
              <span className="rh-bar">
                <span className="rh-bar-fill" style={{ width: `${share(sense.total)}%`, background: sense.color }} />
              </span>
              <span className="rh-act-figures">{share(sense.total)}%</span>
            </div>
          ))}
        </div>
      </Panel>
      {stats.dry.length > 0 && (
        <Panel title="Sensory-dry scenes" note="written, but no sense engaged · click to open">
          <div className="rh-pills">
            {stats.dry.map((k) => (
              <button type="button" key={k} className="rh-link" data-scene={k} onClick={() => openScene(k)}>
                {model.rows[k].title}
              </button>
            ))}
          </div>
        </Panel>
      )}
      <Insights lines={readings} />
    </>
  );
}
