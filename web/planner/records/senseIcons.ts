// The five senses as the writer sees them: an icon and a label each, in the
// order every sense row and toggle shows them.

import type { SenseKind } from "./palettes";

export const senseIcons: readonly { key: SenseKind; icon: string; label: string }[] = [
  { key: "sight", icon: "👁", label: "Sight" },
  { key: "sound", icon: "👂", label: "Sound" },
  { key: "smell", icon: "👃", label: "Smell" },
  { key: "taste", icon: "👅", label: "Taste" },
  { key: "touch", icon: "✋", label: "Touch" },
];
