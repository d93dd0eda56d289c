import { act, render } from "@testing-library/react";
import { createMemoryRouter, RouterProvider } from "react-router-dom";
import { vantryOpenDashboard } from "../platform/desktopBridge";
import { DesktopSetup, NAVIGATE_EVENT } from "./DesktopSetup";

vi.mock("../platform/desktopBridge", () => ({ vantryOpenDashboard: vi.fn(async () => {}) }));

function mount() {
  const router = createMemoryRouter([{ path: "*", element: <DesktopSetup /> }], { initialEntries: ["/login"] });
  render(<RouterProvider router={router} />);
  return router;
}

const navigateTo = (detail: unknown) =>
  act(() => {
    window.dispatchEvent(new CustomEvent(NAVIGATE_EVENT, { detail }));
  });

describe("menu navigation", () => {
  beforeEach(() => vi.mocked(vantryOpenDashboard).mockClear());

  it("moves the router to the menu's route, pushing a history entry", async () => {
    const router = mount();
    await navigateTo("/quillarc");
    expect(router.state.location.pathname).toBe("/quillarc");
    expect(router.state.historyAction).toBe("PUSH");
  });

  it("opens the dashboard window for the dashboard route and stays where it is", async () => {
    const router = mount();
    await navigateTo("/planner/dashboard");
    expect(vantryOpenDashboard).toHaveBeenCalledTimes(1);
    expect(router.state.location.pathname).toBe("/login");
  });

  it.each(["", null, 7, "//evil.example/x", "/\\evil.example", "https://evil.example/", "javascript:alert(1)"])(
    "ignores the detail %j",
    async (detail) => {
      const router = mount();
      await navigateTo(detail);
      expect(router.state.location.pathname).toBe("/login");
      expect(router.state.historyAction).toBe("POP");
      expect(vantryOpenDashboard).not.toHaveBeenCalled();
    },
  );
});
