// Plot Threads: the open loops and every thread's span from setup to
// pay-off on the scene axis. A slot that is not a row has no node.

import { BlocksInView } from "./blocksInView";
import { DanglingList } from "./DanglingList";
import type { ReportModel } from "./reportModel";
import type { ReportViewProps } from "./reportView";
import { roman } from "./sceneRows";
import type { Thread } from "./threads";
import { EmptyText, Panel, SectionHeader } from "./widgets";

const statusChips = { paid: ["Resolved", "rh-chip-good"], dropped: ["Dropped", "rh-chip-muted"], open: ["Open", "rh-chip-warn"] } as const;

/** Where a thread stands on the rows; undefined for a slot that is not a row. */
function threadSpan(thread: Thread, model: ReportModel) {
  const plant = model.rowOfSlot.get(thread.plant);
  const pay = thread.pay === null ? undefined : model.rowOfSlot.get(thread.pay);
  const apps = thread.apps.map((slot) => model.rowOfSlot.get(slot)).filter((row): row is number => row !== undefined);
  return { plant, pay, apps, distance: plant !== undefined && pay !== undefined ? `${pay - plant} sc` : "—" };
}

function ThreadTrack({ thread, model, openScene }: { thread: Thread; model: ReportModel; openScene: (row: number) => void }) {
  const n = model.rows.length;
  const at = (row: number) => `${n <= 1 ? 0 : (row / (n - 1)) * 100}%`;
  const { plant, pay, apps } = threadSpan(thread, model);
  const end = pay ?? n - 1;
  const node = (row: number, kind: string, tip: string) => (
    <button type="button" key={`${kind}-${row}`} className={`rh-node rh-node-${kind}`} style={{ left: at(row) }} title={tip} data-scene={row} onClick={() => openScene(row)} />
  );
  return (
    <div className="rh-thread-track">
      {plant !== undefined && (
        <>
          <span className={`rh-span${pay === undefined ? " rh-span-open" : ""}`} style={{ left: at(plant), width: `calc(${at(end)} - ${at(plant)})` }} />
          {node(plant, "plant", "Plant")}
          {apps.map((row) => node(row, "app", "Appears"))}
          {pay !== undefined ? node(pay, "pay", "Pay-off") : node(n - 1, "open", "Unresolved")}
        </>
      )}
    </div>
  );
}

export function ThreadsView({ model, openScene }: ReportViewProps) {
  const header = (
    <SectionHeader title="Plot Threads" subtitle="Every setup and its pay-off from your Plants & Pay-offs and Story Questions, plotted against the scene axis." />
  );
  if (model.threads.length === 0) {
    return (
      <>
        {header}
        <EmptyText>No plants, pay-offs or story questions tracked yet. Add them from the board to see thread coverage here.</EmptyText>
      </>
    );
  }
  const n = model.rows.length;
  const at = (row: number) => (n <= 1 ? 0 : (row / (n - 1)) * 100);
  const bounds = model.acts.map((act) => model.rows.indexOf(act.rows[0])).filter((row) => row >= 0);
  return (
    <>
      {header}
      <Panel title="Open loops" note="unresolved at the final scene">
        <DanglingList model={model} openScene={openScene} emptyText="No dangling threads — every plant and question resolves." />
      </Panel>
      <Panel title="Setup → pay-off distance" note={"○ plant\u00a0\u00a0· appearance\u00a0\u00a0● pay-off"}>
        <div className="rh-thread-axis">
          {bounds.map((row, b) => {
            const next = b + 1 < bounds.length ? at(bounds[b + 1]) : 100;
            return (
              <span key={row}>
                <span className="rh-axis-guide" style={{ left: `${at(row)}%` }} />
                {/* Centred on its act, and no wider: narrow acts side by side cut their names rather than overlap. */}
                <span className="rh-axis-act" style={{ left: `${(at(row) + next) / 2}%`, maxWidth: `${next - at(row)}%` }} title={`Act ${roman(b + 1)}`}>
                  Act {roman(b + 1)}
                </span>
              </span>
            );
          })}
        </div>
        <ul className="rh-threads">
          <BlocksInView
            count={model.threads.length}
            height={52}
            entries={(from, to) =>
              model.threads.slice(from, to).map((thread) => {
                const [chip, tone] = statusChips[thread.status];
                return (
                  <li key={thread.id} className="rh-thread" data-thread={thread.id}>
                    <div className="rh-thread-head">
                      <b>{thread.name}</b>
                      <span className={`rh-chip ${tone}`}>{chip}</span>
                      <span className="rh-note" data-distance>
                        {thread.type} · {threadSpan(thread, model).distance}
                      </span>
                    </div>
                    <ThreadTrack thread={thread} model={model} openScene={openScene} />
                  </li>
                );
              })
            }
          />
        </ul>
      </Panel>
    </>
  );
}
