// The planner's actions against the native menu's own table: the list the
// program's test writes from its command table (menuCommands.json), read
// here as it stands.

import { describe, expect, it } from "vitest";
import menuCommands from "./menuCommands.json";
import { plannerActions } from "./plannerActions";

const nativeById = new Map(menuCommands.map((command) => [command.id, command]));
const heardEvents = [...new Set(menuCommands.map((c) => c.event).filter((event) => event !== "vantry-navigate"))];

describe("planner actions and the native menu's table", () => {
  it("every event the menu sends the page has exactly one action", () => {
    for (const event of heardEvents) {
      expect(plannerActions.filter((action) => action.menuEvent === event).map((a) => a.id), event).toHaveLength(1);
    }
    expect(heardEvents).toHaveLength(69);
  });

  it.each(plannerActions.map((action) => [action.id, action] as const))(
    "%s is an item of the native table that sends its event, under its label",
    (id, action) => {
      const native = nativeById.get(id);
      expect(native, id).toBeDefined();
      expect(native?.event).toBe(action.menuEvent);
      expect(native?.label).toBe(action.label);
    },
  );

  it("names each action once", () => {
    const ids = plannerActions.map((action) => action.id);
    expect(new Set(ids).size).toBe(ids.length);
  });
});
