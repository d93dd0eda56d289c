// Character Gravity & Absence: each character's share of the page, point of
// view and longest absence.

import { earlyExits, gravity, povSceneCount, type Gravity } from "./cast";
import { insight, type Insight } from "./insights";
import { perModel, type ReportModel } from "./reportModel";
import type { ReportViewProps } from "./reportView";
import { castColor, EmptyText, Insights, Panel, SectionHeader, Tiles } from "./widgets";
import { largest } from "../records/lists";
import { counted } from "../text/counted";

export interface GravityReading {
  cast: Gravity[];
  povScenes: number;
  topPov: number;
  /** The character with the longest absence (the first among equals), or null. */
  absent: Gravity | null;
  /** The leads who leave the page for good before the last two scenes. */
  exits: readonly string[];
}

export const gravityReading = perModel((model: ReportModel): GravityReading => {
  const cast = gravity(model.cast, model.rows);
  const absent = cast.reduce<Gravity | null>((best, g) => (best === null || g.absence.length > best.absence.length ? g : best), null);
  return {
    cast,
    povScenes: povSceneCount(model.rows),
    topPov: largest(cast.map((g) => g.pov), 0),
    absent,
    exits: earlyExits(model.presence, model.rows.length).map((person) => person.name),
  };
});

const joinNames = (names: readonly string[]) => (names.length === 1 ? names[0] : `${names.slice(0, -1).join(", ")} and ${names[names.length - 1]}`);

export function gravityInsights({ cast, povScenes, topPov, absent, exits }: GravityReading): Insight[] {
  const lines: Insight[] = [];
  if (absent && absent.absence.length >= 5) {
    lines.push(
      insight(
        "warn",
        `${absent.name} disappears for ${counted(absent.absence.length, "scene")}`,
        ` (from scene ${absent.absence.start + 1}). Long absences for a lead can make the reader forget the thread they were carrying.`,
      ),
    );
  }
  const ratio = povScenes > 0 ? topPov / povScenes : 0;
  if (ratio >= 0.8) {
    const holder = cast.find((g) => g.pov === topPov)!;
    lines.push(
      insight("info", `${holder.name} holds ${Math.round(100 * ratio)}% of the point of view.`, " A near-single POV is a valid choice; flagged only so it is deliberate."),
    );
  } else if (cast[0] && cast[0].share >= 0.9) {
    lines.push(insight("info", `${cast[0].name} is present in almost every scene.`, " The book leans heavily on one character's presence."));
  }
  // An absence lies between two appearances; a lead who leaves for good has
  // not kept returning to the page, so the all-clear names them instead.
  if (cast.every((g) => g.absence.length < 5)) {
    lines.push(
      exits.length === 0
        ? insight("good", "No character vanishes for long.", " Everyone who matters keeps returning to the page.")
        : insight("info", "No long absence between appearances.", ` ${joinNames(exits)} ${exits.length === 1 ? "leaves" : "leave"} the page early and never return${exits.length === 1 ? "s" : ""}: see Character Presence.`),
    );
  }
  return lines;
}

export function GravityView({ model }: ReportViewProps) {
  const reading = gravityReading(model);
  const { cast, povScenes, topPov, absent } = reading;
  const header = (
    <SectionHeader
      title="Character Gravity & Absence"
      subtitle="Each character's share of the page, their point-of-view time, and the longest stretch they vanish. It catches a lead who disappears for a third of the book and a POV that crowds out everyone else."
    />
  );
  if (cast.length === 0) {
    return (
      <>
        {header}
        <EmptyText>No characters are tagged to scenes yet. Tag characters to the scenes they appear in, and set a POV character, to see the ensemble balance here.</EmptyText>
      </>
    );
  }
  const longest = absent?.absence.length ?? 0;
  return (
    <>
      {header}
      <Tiles
        tiles={[
          { label: "Cast on the page", value: cast.length, sub: "characters appearing" },
          { label: "Lead presence", value: Math.round(100 * cast[0].share), unit: "%", sub: cast[0].name },
          { label: "POV share", value: povScenes > 0 ? Math.round((topPov / povScenes) * 100) : 0, unit: "%", sub: "held by the top POV" },
          { label: "Longest absence", value: longest, unit: " sc", sub: longest > 0 ? absent!.name : "no long gaps" },
        ]}
      />
      <Panel title="Presence & point of view" note="bar = share of scenes · ◍ POV">
        <ul className="rh-gravity">
          {cast.map((g) => (
            <li key={g.name} className="rh-gravity-row" data-character={g.name}>
              <span className="rh-swatch" style={{ background: castColor(g.name, model.charColors) }} />
              <span className="rh-gravity-name">{g.name}</span>
              <span className="rh-bar">
                <span className="rh-bar-fill" style={{ width: `${g.share * 100}%` }} />
              </span>
              <span className="rh-gravity-figures">
                {g.count} sc · {Math.round(100 * g.share)}%{g.pov > 0 ? ` · ◍${g.pov}` : ""}
              </span>
            </li>
          ))}
        </ul>
      </Panel>
      <Panel title="Reading">
        <Insights lines={gravityInsights(reading)} />
      </Panel>
    </>
  );
}
