import { windowLabelFor } from "./windowLabel";

describe("window label", () => {
  it.each([
    ["/planner/dashboard", "dashboard"],
    ["/planner/dashboard/index.html", "dashboard"],
    ["/", "main"],
    ["/planner", "main"],
    ["/planner/dashboards", "main"],
  ])("a document loaded at %s runs in the %s window", (path, label) => {
    expect(windowLabelFor(path)).toBe(label);
  });
});
