import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { invoke, isDesktop } from "./native/invoke";
import { currentWindowLabel } from "./native/windowLabel";

export type Theme = "light" | "obsidian";

export const THEME_KEY = "qc-theme";
const OBSIDIAN_CLASS = "theme-obsidian";

/** The stored theme: "obsidian" only when exactly that is stored. */
function readStoredTheme(): Theme {
  try {
    return localStorage.getItem(THEME_KEY) === "obsidian" ? "obsidian" : "light";
  } catch {
    return "light";
  }
}

function storeTheme(theme: Theme): void {
  try {
    localStorage.setItem(THEME_KEY, theme);
  } catch {
    // The choice still holds for this document.
  }
}

function applyThemeClass(theme: Theme): void {
  document.documentElement.classList.toggle(OBSIDIAN_CLASS, theme === "obsidian");
}

/** Keeps the native window's own appearance (title bar, controls) in step. */
function setNativeTheme(theme: Theme): void {
  if (!isDesktop()) return;
  invoke("plugin:window|set_theme", {
    label: currentWindowLabel(),
    theme: theme === "obsidian" ? "dark" : "light",
  }).catch(() => {});
}

interface ThemeState {
  theme: Theme;
  toggleTheme: () => void;
}

const ThemeContext = createContext<ThemeState>({ theme: "light", toggleTheme: () => {} });

// The document's head applies the stored theme's class before the first
// paint; the provider starts from the same stored value, so nothing flashes.
export function ThemeProvider({ children }: { children: ReactNode }) {
  const [theme, setTheme] = useState<Theme>(readStoredTheme);
  const current = useRef(theme);

  useEffect(() => {
    applyThemeClass(current.current);
    setNativeTheme(current.current);
  }, []);

  const toggleTheme = useCallback(() => {
    const next: Theme = current.current === "obsidian" ? "light" : "obsidian";
    current.current = next;
    applyThemeClass(next);
    storeTheme(next);
    setNativeTheme(next);
    setTheme(next);
  }, []);

  const value = useMemo(() => ({ theme, toggleTheme }), [theme, toggleTheme]);
  return <ThemeContext.Provider value={value}>{children}</ThemeContext.Provider>;
}

export function useTheme(): ThemeState {
  return useContext(ThemeContext);
}
