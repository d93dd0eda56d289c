import { invoke, isDesktop } from "./native/invoke";
import { initialiseDesktopWindow } from "./desktopWindow";

vi.mock("./native/invoke", () => ({
  isDesktop: vi.fn(() => true),
  invoke: vi.fn(async () => null),
}));

// Each case gets a window of its own, as each window document does.
function freshWindow() {
  const doc = document.implementation.createHTMLDocument();
  doc.body.innerHTML = '<div id="vantry-drag-region"><span>title</span></div><main><p>page</p></main>';
  const win = { document: doc, fetch: vi.fn() } as unknown as Window & typeof globalThis;
  return { win, doc };
}

function press(target: Element, button = 0) {
  target.dispatchEvent(new MouseEvent("mousedown", { bubbles: true, cancelable: true, button }));
}

beforeEach(() => {
  vi.mocked(invoke).mockClear();
  vi.mocked(isDesktop).mockReturnValue(true);
});

describe("desktop window setup", () => {
  it("suppresses the context menu everywhere", () => {
    const { win, doc } = freshWindow();
    initialiseDesktopWindow(win, "http://127.0.0.1:8787");
    const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
    doc.querySelector("p")!.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
  });

  it("drags the window for a primary press inside the title bar only", () => {
    const { win, doc } = freshWindow();
    initialiseDesktopWindow(win, "http://127.0.0.1:8787");
    press(doc.querySelector("span")!);
    press(doc.querySelector("span")!, 2);
    press(doc.querySelector("p")!);
    expect(vi.mocked(invoke).mock.calls).toEqual([["plugin:window|start_dragging", { label: "main" }]]);
  });

  it("runs once per window: the flag is set and a second run adds nothing", () => {
    const { win, doc } = freshWindow();
    initialiseDesktopWindow(win, "http://127.0.0.1:8787");
    const rule = win.fetch;
    initialiseDesktopWindow(win, "http://127.0.0.1:8787");
    expect(win.__desktopInitialised).toBe(true);
    expect(win.fetch).toBe(rule);
    press(doc.querySelector("span")!);
    expect(invoke).toHaveBeenCalledTimes(1);
  });

  it("installs the request rule", () => {
    const { win } = freshWindow();
    initialiseDesktopWindow(win, "http://127.0.0.1:8787");
    expect((win.fetch as { __desktopPatched?: boolean }).__desktopPatched).toBe(true);
  });

  it("outside the desktop program the title bar gets no drag listener", () => {
    vi.mocked(isDesktop).mockReturnValue(false);
    const { win, doc } = freshWindow();
    initialiseDesktopWindow(win, "http://127.0.0.1:8787");
    press(doc.querySelector("span")!);
    expect(invoke).not.toHaveBeenCalled();
  });

  it("sets nothing up without a service address", () => {
    const { win, doc } = freshWindow();
    const send = win.fetch;
    initialiseDesktopWindow(win, "");
    expect(win.__desktopInitialised).toBeUndefined();
    expect(win.fetch).toBe(send);
    const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
    doc.body.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(false);
  });
});
