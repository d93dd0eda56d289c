// Chapter colours and story markers as the theme draws them: the palettes'
// black would vanish on the dark theme, so it is drawn white there.

import { useTheme } from "../../../platform/theme";
import { adaptColorForDark } from "../../records/colors";

export function useAdaptedColor(): (color: string) => string {
  const dark = useTheme().theme === "obsidian";
  return (color) => adaptColorForDark(color, dark);
}
