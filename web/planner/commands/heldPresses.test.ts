// Presses of the planner's actions while a project is being opened: held,
// then run once it is open or let go if it is not, through the same run the
// menu, the keys and the toolbar use.

import { describe, expect, it } from "vitest";
import { createHeldPresses, projectPhase, type ProjectPhase } from "./heldPresses";
import { actionById, runAction, type ActionTargets } from "./plannerActions";

describe("the project's phase", () => {
  it.each([
    [{ loaded: false, loading: false, startScreen: true }, false, "none"],
    [{ loaded: false, loading: false, startScreen: true }, true, "opening"],
    [{ loaded: false, loading: false, startScreen: false }, false, "opening"],
    [{ loaded: false, loading: true, startScreen: false }, false, "opening"],
    [{ loaded: true, loading: true, startScreen: false }, false, "open"],
    [{ loaded: true, loading: false, startScreen: false }, true, "opening"],
    [{ loaded: true, loading: false, startScreen: false }, false, "open"],
  ] as const)("%o, a file being read: %s → %s", (state, reading, phase) => {
    expect(projectPhase(state, reading)).toBe(phase);
  });
});

function page(project: ProjectPhase) {
  const calls: string[] = [];
  const held = createHeldPresses<ActionTargets>();
  const targets = {
    project,
    holdUntilOpen: held.hold,
    flushEditors: () => calls.push("flush"),
    files: { saveProject: async () => void calls.push("save") },
    toolbar: { templates: { structures: () => calls.push("structures") } },
    toggleTheme: () => calls.push("theme"),
  } as unknown as ActionTargets;
  const press = (id: string) => runAction(actionById(id), targets);
  const become = (phase: ProjectPhase) => {
    targets.project = phase;
    held.settle(phase, () => targets);
  };
  return { calls, press, become };
}

describe("a press while a project is being opened", () => {
  it("runs once, in the order pressed, when the project is open", () => {
    const p = page("opening");
    p.press("tmpl-structures");
    p.press("file-save");
    p.become("opening");
    expect(p.calls).toEqual([]);
    p.become("open");
    p.become("open");
    expect(p.calls).toEqual(["structures", "save"]);
  });

  it("is let go when the opening ends with no project", () => {
    const p = page("opening");
    p.press("file-save");
    p.become("none");
    p.become("open");
    expect(p.calls).toEqual([]);
  });

  it("an action that needs no project runs at once; one pressed with none open or opening does nothing", () => {
    const p = page("opening");
    p.press("toggle-dark-mode");
    expect(p.calls).toEqual(["theme"]);
    const q = page("none");
    q.press("file-save");
    q.become("open");
    expect(q.calls).toEqual([]);
  });
});
