import { act, render } from "@testing-library/react";
import { invoke } from "./native/invoke";
import { THEME_KEY, ThemeProvider, useTheme } from "./theme";

vi.mock("./native/invoke", () => ({
  isDesktop: () => true,
  invoke: vi.fn(async () => null),
}));

let theme: ReturnType<typeof useTheme>;
function Probe() {
  theme = useTheme();
  return null;
}

const mount = () =>
  render(
    <ThemeProvider>
      <Probe />
    </ThemeProvider>,
  );
const root = () => document.documentElement;
const nativeThemes = () => vi.mocked(invoke).mock.calls.map(([, args]) => (args as { theme: string }).theme);

beforeEach(() => {
  vi.mocked(invoke).mockClear();
  root().classList.remove("theme-obsidian");
});

describe("theme", () => {
  it.each([
    ["obsidian", "obsidian", "dark"],
    ["light", "light", "light"],
    [null, "light", "light"],
    ["dark", "light", "light"],
    ["Obsidian", "light", "light"],
    ["", "light", "light"],
  ])("stored %j starts %s with the native window %s", (stored, expected, native) => {
    if (stored !== null) localStorage.setItem(THEME_KEY, stored);
    mount();
    expect(theme.theme).toBe(expected);
    expect(root().classList.contains("theme-obsidian")).toBe(expected === "obsidian");
    expect(nativeThemes()).toEqual([native]);
    expect(invoke).toHaveBeenCalledWith("plugin:window|set_theme", { label: "main", theme: native });
  });

  it("renders dark from the first render, with no light frame before it", () => {
    localStorage.setItem(THEME_KEY, "obsidian");
    const firstRender: string[] = [];
    function First() {
      firstRender.push(useTheme().theme);
      return null;
    }
    render(
      <ThemeProvider>
        <First />
      </ThemeProvider>,
    );
    expect(firstRender[0]).toBe("obsidian");
  });

  it("toggles to obsidian and back, storing each choice and following natively", () => {
    localStorage.setItem(THEME_KEY, "sepia");
    mount();

    act(() => theme.toggleTheme());
    expect(theme.theme).toBe("obsidian");
    expect(localStorage.getItem(THEME_KEY)).toBe("obsidian");
    expect(root().classList.contains("theme-obsidian")).toBe(true);

    act(() => theme.toggleTheme());
    expect(theme.theme).toBe("light");
    expect(localStorage.getItem(THEME_KEY)).toBe("light");
    expect(root().classList.contains("theme-obsidian")).toBe(false);
    expect(nativeThemes()).toEqual(["light", "dark", "light"]);
  });

  it("keeps working when the native call and storage fail", () => {
    vi.mocked(invoke).mockRejectedValue(new Error("window.set_theme not allowed"));
    const setItem = vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("blocked");
    });
    mount();
    act(() => theme.toggleTheme());
    expect(theme.theme).toBe("obsidian");
    setItem.mockRestore();
    vi.mocked(invoke).mockResolvedValue(null);
  });

  it("is light with a do-nothing toggle outside the provider", () => {
    render(<Probe />);
    theme.toggleTheme();
    expect(theme.theme).toBe("light");
    expect(invoke).not.toHaveBeenCalled();
  });
});
