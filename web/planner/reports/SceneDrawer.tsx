// The side drawer of one scene, opened from any report, with the way into
// the beat writer. The overlay around it takes Escape, so that Escape closes
// the drawer before the overlay.

import { DialogFrame } from "../../platform/DialogFrame";
import { cardCache } from "../store/cardCache";
import { describeStage, formatReadingTime } from "../records/textFormat";
import type { ReportModel } from "./reportModel";
import { roman } from "./sceneRows";
import { castColor } from "./widgets";
import { counted } from "../text/counted";

export function SceneDrawer({ model, row, onClose, onOpenBeat }: { model: ReportModel; row: number; onClose: () => void; onOpenBeat: () => void }) {
  const scene = model.rows[row];
  const stage = describeStage(scene.status);
  const technique = scene.tech === null ? undefined : cardCache.get(scene.tech)?.name;
  const purpose = (["Goal", "Conflict", "Outcome"] as const)
    .map((label) => ({ label, text: scene.purpose[label.toLowerCase() as "goal" | "conflict" | "outcome"] }))
    .filter((part) => part.text);
  return (
    <DialogFrame onCancel={onClose} label={scene.title} backdropClassName="rh-scrim" backdropProps={{ "data-scrim": true }} className="rh-drawer" dialogProps={{ "data-drawer": String(scene.i) }}>
        <div className="rh-drawer-kicker">
          Scene {row + 1} · Act {roman(scene.act)}
        </div>
        <div className="rh-drawer-title">{scene.title}</div>
        <div className="rh-drawer-meta">
          <span className={`rh-chip ${stage.done ? "rh-chip-good" : "rh-chip-warn"}`} data-stage={stage.done ? "done" : "todo"}>
            {stage.label}
          </span>
          {scene.intensity !== null && <span>Intensity {scene.intensity}</span>}
          {scene.loc && <span>{scene.loc}</span>}
        </div>
        {technique && (
          <section>
            <h4>Technique in play</h4>
            <div>{technique}</div>
          </section>
        )}
        {scene.chars.length > 0 && (
          <section>
            <h4>On the page</h4>
            <div className="rh-pills">
              {scene.chars.map((name) => (
                <span key={name} className="rh-pill-char" style={{ background: castColor(name, model.charColors) }}>
                  {name}
                </span>
              ))}
            </div>
          </section>
        )}
        {scene.date && (
          <section>
            <h4>In-story date</h4>
            <div>{scene.date}</div>
          </section>
        )}
        {scene.words > 0 && (
          <section>
            <h4>Length</h4>
            <div>
              {counted(scene.words, "word")} · {formatReadingTime(scene.words)}
            </div>
          </section>
        )}
        {purpose.length > 0 && (
          <section>
            <h4>Scene purpose</h4>
            {purpose.map((part) => (
              <p key={part.label}>
                <b>{part.label}</b> {part.text}
              </p>
            ))}
          </section>
        )}
        <button type="button" className="rh-open-beat" onClick={onOpenBeat}>
          Open in Beat Writer
        </button>
    </DialogFrame>
  );
}
