import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { SplashScreen } from "./SplashScreen";
import { UpdateChecker } from "./UpdateChecker";
import { WHATS_NEW } from "./whatsNew";
import { WHATS_NEW_SEEN_KEY, WhatsNewModal } from "./WhatsNewModal";

const windowLabel = vi.hoisted(() => ({ current: "main" as "main" | "dashboard" }));
vi.mock("./native/windowLabel", () => ({ currentWindowLabel: () => windowLabel.current }));

const notes = () => screen.queryByRole("dialog", { name: "What's new in 1.7.5" });

afterEach(() => {
  windowLabel.current = "main";
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe("what's new", () => {
  it("shows on the first load of a version and not on the next, once dismissed", async () => {
    const first = render(<WhatsNewModal />);
    const items = screen.getAllByRole("listitem").map((li) => li.textContent);
    expect(items).toEqual([...WHATS_NEW]);
    expect(notes()?.textContent).toContain("Quillarc");
    await userEvent.click(screen.getByRole("button", { name: "Got it" }));
    expect(notes()).toBeNull();
    expect(localStorage.getItem(WHATS_NEW_SEEN_KEY)).toBe("1.7.5");
    first.unmount();

    render(<WhatsNewModal />);
    expect(notes()).toBeNull();
  });

  it("shows when the notes seen were another version's", () => {
    localStorage.setItem(WHATS_NEW_SEEN_KEY, "1.7.4");
    render(<WhatsNewModal />);
    expect(notes()).not.toBeNull();
  });

  it("closes on a click on the backdrop but not on a click inside the panel", async () => {
    render(<WhatsNewModal />);
    await userEvent.click(screen.getByText(WHATS_NEW[0]!));
    await userEvent.click(screen.getByRole("heading", { name: "What's new in 1.7.5" }));
    expect(notes()).not.toBeNull();
    await userEvent.click(document.querySelector("[data-whats-new-backdrop]")!);
    expect(notes()).toBeNull();
    expect(localStorage.getItem(WHATS_NEW_SEEN_KEY)).toBe("1.7.5");
  });

  it("shows again on the next load when it could not be stored as seen", async () => {
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    const first = render(<WhatsNewModal />);
    await userEvent.click(screen.getByRole("button", { name: "Got it" }));
    expect(notes()).toBeNull();
    first.unmount();
    render(<WhatsNewModal />);
    expect(notes()).not.toBeNull();
  });
});

describe("splash", () => {
  const z = (el: Element | null) => Number((el as HTMLElement).style.zIndex);

  it("covers both notices until it is gone at 2,400 ms, and no longer takes the mouse once fading", async () => {
    vi.useFakeTimers();
    vi.stubGlobal("fetch", vi.fn(async () => new Response(JSON.stringify({ version: "2.0.0", downloadUrl: "https://quillarc.app/download" }))));
    render(
      <>
        <SplashScreen />
        <UpdateChecker />
        <WhatsNewModal />
      </>,
    );
    await act(async () => {});
    const splash = () => document.querySelector<HTMLElement>("[data-splash]");
    const required = document.querySelector("[data-update-required]");
    const whatsNew = document.querySelector("[data-whats-new-backdrop]");
    expect(required).not.toBeNull();
    expect(whatsNew).not.toBeNull();
    expect(z(splash())).toBeGreaterThan(z(required));
    expect(z(required)).toBeGreaterThan(z(whatsNew));
    expect(screen.getByAltText("Quillarc").getAttribute("src")).toBe("/quillarc-logo.png");
    expect(splash()?.textContent).toContain("v1.7.5");

    act(() => vi.advanceTimersByTime(1999));
    expect(splash()?.style.pointerEvents).toBe("auto");
    act(() => vi.advanceTimersByTime(1));
    expect(splash()?.style.opacity).toBe("0");
    expect(splash()?.style.pointerEvents).toBe("none");
    act(() => vi.advanceTimersByTime(399));
    expect(splash()).not.toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(splash()).toBeNull();
    expect(document.querySelector("[data-update-required]")).not.toBeNull();
    expect(notes()).not.toBeNull();
  });

  it("does not cover the dashboard window, which shows the project at once", () => {
    windowLabel.current = "dashboard";
    render(<SplashScreen />);
    expect(document.querySelector("[data-splash]")).toBeNull();
  });
});
