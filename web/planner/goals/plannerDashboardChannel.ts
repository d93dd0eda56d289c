// The planner's end of the dashboard channel: while the page is mounted it
// publishes a snapshot of the open project 200 ms after the last change,
// answers "request-state" within a frame, and applies the dashboard's edits.

import { useEffect, useRef } from "react";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { applyDashboardMessage } from "./applyDashboardMessage";
import { dashboardChannelName, snapshotRecordFields, type DashboardSnapshot, type DashboardStateMessage } from "./dashboardMessages";
import { dashboardSnapshot, type DashboardFilters } from "./dashboardSnapshot";

const snapshotDelayMs = 200;
/**
 * Requests are answered together, at most once a frame: a dashboard (or
 * anything else on the channel) asking many times must not make the planner
 * build and post a whole snapshot for each. A timer rather than an animation
 * frame, so a covered or minimised main window still answers.
 */
export const answerDelayMs = 16;

export interface PlannerDashboardChannel {
  /** The page's filters changed; they are part of the snapshot. */
  setFilters(filters: DashboardFilters): void;
  stop(): void;
}

/** Fields of the planner state the snapshot reads. */
const snapshotInputs = ["board", "records", "planners", "activeId", "projectKey", "loaded", "startScreen"] as const;
const inputsChanged = (next: PlannerState, previous: PlannerState) => snapshotInputs.some((field) => next[field] !== previous[field]);

export function startPlannerDashboardChannel(store: PlannerStoreHandle, filters: DashboardFilters): PlannerDashboardChannel | null {
  if (typeof BroadcastChannel !== "function") return null;
  const channel = new BroadcastChannel(dashboardChannelName);
  let current = filters;
  let timer: ReturnType<typeof setTimeout> | null = null;
  let answerTimer: ReturnType<typeof setTimeout> | null = null;
  let lastPosted: DashboardSnapshot | null = null;
  // The last snapshot built and what it was built from; built again only when an input changed.
  let built: { state: PlannerState; filters: DashboardFilters; snapshot: DashboardSnapshot | null } | null = null;

  const snapshotNow = () => {
    const state = store.get();
    if (built && built.filters === current && !inputsChanged(state, built.state)) return built.snapshot;
    built = { state, filters: current, snapshot: dashboardSnapshot(state, current) };
    return built.snapshot;
  };

  /** Posts the snapshot; `whole` keeps the records the dashboard already has from the last one. */
  const post = (snapshot: DashboardSnapshot, whole: boolean) => {
    const message: DashboardStateMessage = { ...snapshot };
    if (!whole && lastPosted?.ns === snapshot.ns) {
      for (const field of snapshotRecordFields) if (snapshot[field] === lastPosted[field]) delete message[field];
    }
    lastPosted = snapshot;
    channel.postMessage(message);
  };

  const publishSoon = () => {
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(() => {
      timer = null;
      const snapshot = snapshotNow();
      if (snapshot) post(snapshot, false);
    }, snapshotDelayMs);
  };

  // Every request waiting gets the one answer; before any project is open there is none.
  const answerSoon = () => {
    answerTimer ??= setTimeout(() => {
      answerTimer = null;
      const snapshot = snapshotNow();
      if (snapshot) post(snapshot, true);
    }, answerDelayMs);
  };

  channel.onmessage = (event: MessageEvent<unknown>) => {
    const message = event.data as { type?: unknown } | null;
    if (!message || typeof message.type !== "string" || message.type === "state") return;
    if (message.type === "request-state") return answerSoon();
    const state = store.get();
    const next = applyDashboardMessage(state, message);
    if (next !== state) store.set(next);
  };

  const unsubscribe = store.subscribe((next, previous) => {
    if (inputsChanged(next, previous)) publishSoon();
  });
  return {
    setFilters(filters) {
      if (filters.activeCharFilters === current.activeCharFilters && filters.activeLocationFilter === current.activeLocationFilter) return;
      current = filters;
      publishSoon();
    },
    stop() {
      unsubscribe();
      if (timer !== null) clearTimeout(timer);
      if (answerTimer !== null) clearTimeout(answerTimer);
      channel.close();
    },
  };
}

export function usePlannerDashboardChannel(store: PlannerStoreHandle, filters: DashboardFilters): void {
  const channel = useRef<PlannerDashboardChannel | null>(null);
  const latest = useRef(filters);
  latest.current = filters;
  useEffect(() => {
    channel.current = startPlannerDashboardChannel(store, latest.current);
    return () => {
      channel.current?.stop();
      channel.current = null;
    };
  }, [store]);
  useEffect(() => {
    channel.current?.setFilters(filters);
  }, [filters.activeCharFilters, filters.activeLocationFilter]);
}
