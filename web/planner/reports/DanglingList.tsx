// The open loops: threads with no pay-off yet, each opening its planted scene.

import { BlocksInView } from "./blocksInView";
import type { ReportModel } from "./reportModel";
import { roman } from "./sceneRows";
import { EmptyText } from "./widgets";

export function DanglingList({ model, openScene, emptyText }: { model: ReportModel; openScene: (row: number) => void; emptyText: string }) {
  if (model.dangling.length === 0) return <EmptyText>{emptyText}</EmptyText>;
  return (
    <ul className="rh-list">
      <BlocksInView
        count={model.dangling.length}
        height={34}
        entries={(from, to) =>
          model.dangling.slice(from, to).map((thread) => {
            const row = model.rowOfSlot.get(thread.plant);
            const code = row === undefined ? "—" : `${roman(model.rows[row].act)}.${row + 1}`;
            return (
              <li key={thread.id}>
                <button type="button" className="rh-row-button" data-dangling={thread.id} disabled={row === undefined} onClick={() => row !== undefined && openScene(row)}>
                  <span className="rh-code">{code}</span>
                  <span>
                    <b>{thread.name}</b> — {thread.kind === "pp" ? "plant" : "question"} with no {thread.kind === "pp" ? "pay-off" : "answer"} yet.
                  </span>
                  <span className="rh-chip rh-chip-crit">Dangling</span>
                </button>
              </li>
            );
          })
        }
      />
    </ul>
  );
}
