// The writer's page surfaces, cycled by one button. The first is Light, or
// Warm under the application's dark theme.

export type Surface = "light" | "dark" | "sepia";

export interface SurfaceLook {
  name: string;
  editor: string;
  column: string;
  /** Forced on every element of the editor, so inline colours of older notes stay readable; null keeps the text colour. */
  text: string | null;
  dark: boolean;
  /** The button's title: what the next press gives. */
  next: string;
}

export function surfaceLook(surface: Surface, obsidian: boolean): SurfaceLook {
  if (surface === "dark") return { name: "Dark", editor: "#13131a", column: "#0e0e14", text: "#c8c8d4", dark: true, next: "Switch to Sepia mode" };
  if (surface === "sepia") return { name: "Sepia", editor: "#f5eede", column: "#ece3cf", text: "#3d2b1f", dark: false, next: "Switch back to Light mode" };
  // The warm brown is lifted from #816a51 (3.8:1 on its page) to read at 5.2:1.
  if (obsidian) return { name: "Warm", editor: "#100d08", column: "#0b0906", text: "#9a8062", dark: true, next: "Switch to Dark mode" };
  return { name: "Light", editor: "#ffffff", column: "#efeeea", text: null, dark: false, next: "Switch to Dark mode" };
}

export function nextSurface(surface: Surface): Surface {
  return surface === "light" ? "dark" : surface === "dark" ? "sepia" : "light";
}
