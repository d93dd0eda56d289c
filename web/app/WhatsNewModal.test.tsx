import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { webDir } from "../test/sourceFiles";
import { SplashScreen } from "./SplashScreen";
import { UpdateChecker } from "./UpdateChecker";
import { WHATS_NEW } from "../platform/whatsNew";
import { WHATS_NEW_SEEN_KEY, WhatsNewModal } from "./WhatsNewModal";

const windowLabel = vi.hoisted(() => ({ current: "main" as "main" | "dashboard" }));
vi.mock("../platform/native/windowLabel", () => ({ currentWindowLabel: () => windowLabel.current }));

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
  // The splash as the window's document draws it, before the interface runs.
  const documentBody = /<body[^>]*>([\s\S]*)<\/body>/.exec(readFileSync(join(webDir, "index.html"), "utf8"))![1]!;
  const splash = () => document.querySelector<HTMLElement>("[data-splash]");
  const animationEnd = (name: string) => splash()?.dispatchEvent(Object.assign(new Event("animationend"), { animationName: name }));

  beforeEach(() => {
    document.body.innerHTML = documentBody;
  });

  it("is the document's own, with the logo and the name, and leaves the page, and the notices under it, once its fade ends", async () => {
    vi.stubGlobal("fetch", vi.fn(async () => new Response(JSON.stringify({ version: "2.0.0", downloadUrl: "https://quillarc.app/download" }))));
    expect(splash()?.querySelector("img")?.getAttribute("src")).toBe("/quillarc-logo.png");
    expect(splash()?.querySelector("img")?.getAttribute("alt")).toBe("Quillarc");
    expect(splash()?.textContent).toContain("Quillarc");
    render(
      <>
        <SplashScreen />
        <UpdateChecker />
        <WhatsNewModal />
      </>,
      { container: document.getElementById("root")! },
    );
    await act(async () => {});
    expect(document.querySelector("[data-update-required]")).not.toBeNull();
    expect(notes()).not.toBeNull();
    animationEnd("qc-splash-inert");
    expect(splash()).not.toBeNull();
    animationEnd("qc-splash-out");
    expect(splash()).toBeNull();
    expect(document.querySelector("[data-update-required]")).not.toBeNull();
    expect(notes()).not.toBeNull();
  });

  it("is taken out at once when it faded before the interface ran", () => {
    splash()!.style.visibility = "hidden";
    render(<SplashScreen />, { container: document.getElementById("root")! });
    expect(splash()).toBeNull();
  });

  it("does not cover the dashboard window, which shows the project at once", () => {
    windowLabel.current = "dashboard";
    render(<SplashScreen />, { container: document.getElementById("root")! });
    expect(splash()).toBeNull();
  });
});
