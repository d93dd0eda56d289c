// The writer's page as the writer tunes it: the stored settings, and the
// surface, focus mode and cursor lock, which live as long as the writer's
// host (the planner page) and are never stored.

import { useCallback, useState, type CSSProperties } from "react";
import { nextSurface, surfaceLook, type Surface } from "./surfaces";
import { readWritingSettings, writeWritingSettings, type WritingSettings } from "./writingSettings";

export function useWritingSurface(obsidian: boolean) {
  const [settings, setSettings] = useState<WritingSettings>(readWritingSettings);
  const [surface, setSurface] = useState<Surface>("light");
  const [focus, setFocus] = useState(false);
  const [cursorLock, setCursorLock] = useState(false);
  const [settingsOpen, setSettingsOpen] = useState(false);
  const look = surfaceLook(surface, obsidian);

  const changeSettings = useCallback((next: WritingSettings) => setSettings(writeWritingSettings(next)), []);

  /** The editor's font, size, line height and zoom; script mode keeps its own. */
  const editorStyle = (script: boolean): CSSProperties => ({
    ...(script ? {} : { fontFamily: settings.bodyFont, fontSize: settings.bodySize, lineHeight: settings.lineHeight }),
    zoom: settings.editorZoom / 100,
    ["--bw-h1-font" as string]: settings.h1Font,
    ["--bw-h1-size" as string]: `${settings.h1Size}px`,
    ["--bw-h2-font" as string]: settings.h2Font,
    ["--bw-h2-size" as string]: `${settings.h2Size}px`,
  });

  /** With cursor lock on, scrolls the line being typed to the middle of the editor's scroller. */
  const keepCaretCentred = useCallback(
    (scroller: HTMLElement | null) => {
      if (!cursorLock || !scroller) return;
      const selection = window.getSelection();
      if (!selection || selection.rangeCount === 0) return;
      const caret = selection.getRangeAt(0).getBoundingClientRect();
      if (caret.height === 0 && caret.top === 0) return;
      const box = scroller.getBoundingClientRect();
      scroller.scrollTop += caret.top + caret.height / 2 - (box.top + box.height / 2);
    },
    [cursorLock],
  );

  return {
    settings,
    changeSettings,
    look,
    surface,
    cycleSurface: () => setSurface(nextSurface),
    focus,
    setFocus,
    cursorLock,
    toggleCursorLock: () => setCursorLock((on) => !on),
    settingsOpen,
    setSettingsOpen,
    editorStyle,
    keepCaretCentred,
  };
}

export type WritingSurface = ReturnType<typeof useWritingSurface>;
