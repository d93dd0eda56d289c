// The Keyboard Shortcuts dialog as the planner page hosts it: opened by the
// menu, closed by the dialog itself.

import { useState } from "react";
import { ShortcutsEditor } from "./ShortcutsEditor";

export function useShortcutsEditor() {
  const [shown, setShown] = useState(false);
  const [open] = useState(() => () => setShown(true));
  return { open, element: shown ? <ShortcutsEditor onClose={() => setShown(false)} /> : null };
}
