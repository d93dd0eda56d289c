// The planner's answers to the native menu: one listener per window event
// the menu bar sends while the page is shown, each running the planner
// action the event names. The events are read from the list written from the
// program's own menu table.

import {
  plannerActions,
  runAction,
  type ActionTargets,
  type PlannerAction,
} from "../commands/plannerActions";
import menuCommands from "../commands/menuCommands.json";

export type { ActionTargets as MenuTargets } from "../commands/plannerActions";

const heard = menuCommands.filter((command) => command.event !== "vantry-navigate");
const distinct = (events: string[]) => [...new Set(events)];

/** The menu's events the planner page hears that carry no detail. */
export const plannerMenuEvents: readonly string[] = distinct(
  heard.filter((command) => !("detail" in command)).map((command) => command.event),
);
/** Those that carry one: the report to open, the language to set. */
const detailEvents: readonly string[] = distinct(
  heard.filter((command) => "detail" in command).map((command) => command.event),
);

type Handler = (detail?: unknown) => void;

function handlersFor(events: readonly string[], targets: () => ActionTargets): Record<string, Handler> {
  const byEvent = new Map<string, PlannerAction>(plannerActions.map((action) => [action.menuEvent, action]));
  const handlers: Record<string, Handler> = {};
  for (const event of events) {
    const action = byEvent.get(event);
    if (action) handlers[event] = (detail) => runAction(action, targets(), detail);
  }
  return handlers;
}

export function menuEventHandlers(targets: () => ActionTargets): Record<string, () => void> {
  return handlersFor(plannerMenuEvents, targets);
}

/** Adds a window listener for every menu event; the function returned removes exactly those. */
export function listenForMenuEvents(
  handlers: Readonly<Record<string, () => void>>,
  targets: () => ActionTargets,
  target: Window = window,
): () => void {
  const withDetail = handlersFor(detailEvents, targets);
  const listeners: [string, EventListener][] = [
    ...plannerMenuEvents.map((event): [string, EventListener] => [event, () => handlers[event]?.()]),
    ...detailEvents.map((event): [string, EventListener] => [
      event,
      (e) => withDetail[event]?.((e as CustomEvent<unknown>).detail),
    ]),
  ];
  for (const [event, listener] of listeners) target.addEventListener(event, listener);
  return () => {
    for (const [event, listener] of listeners) target.removeEventListener(event, listener);
  };
}
