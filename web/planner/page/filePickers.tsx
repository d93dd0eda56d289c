// The page's two hidden file pickers: project files and outline imports. In
// the desktop program the open and import commands use the native dialog;
// where the page runs without it (a plain browser) they pick through these.

import { useCallback, useEffect, useRef, type ReactNode } from "react";
import { isDesktop } from "../../platform/native/invoke";
import { failedToOpenMessage } from "../projects/fileCommands";
import { openProjectText } from "../projects/openProject";
import type { ProjectControls } from "../projects/useProjectCommands";

type PickerKind = "project" | "outline";

const pickerAccept: Readonly<Record<PickerKind, string>> = {
  project: ".qlrc",
  outline: ".opml,.xml,.md,.markdown,text/markdown,text/plain,application/xml,text/xml",
};

export interface PickedFile {
  name: string;
  text: string;
}

export type PickFile = (kind: PickerKind) => Promise<PickedFile | null>;

export function useFilePickers(): { element: ReactNode; pick: PickFile } {
  const inputs = useRef<Record<PickerKind, HTMLInputElement | null>>({ project: null, outline: null });
  const waiting = useRef<((file: PickedFile | null) => void) | null>(null);
  const answer = (file: PickedFile | null) => {
    const resolve = waiting.current;
    waiting.current = null;
    resolve?.(file);
  };

  // A closed picker answers nothing; the event is not one React forwards for inputs.
  useEffect(() => {
    const elements = Object.values(inputs.current).filter((input): input is HTMLInputElement => input !== null);
    const onCancel = () => answer(null);
    for (const input of elements) input.addEventListener("cancel", onCancel);
    return () => {
      for (const input of elements) input.removeEventListener("cancel", onCancel);
    };
  }, []);

  const pick = useCallback<PickFile>((kind) => {
    answer(null);
    const input = inputs.current[kind];
    if (!input) return Promise.resolve(null);
    return new Promise((resolve) => {
      waiting.current = resolve;
      // Cleared first, so choosing the same file again is still a change.
      input.value = "";
      input.click();
    });
  }, []);

  const picker = (kind: PickerKind) => (
    <input
      ref={(input) => {
        inputs.current[kind] = input;
      }}
      type="file"
      hidden
      data-file-picker={kind}
      accept={pickerAccept[kind]}
      onChange={(event) => {
        const file = event.currentTarget.files?.[0];
        if (!file) return answer(null);
        file.text().then(
          (text) => answer({ name: file.name, text }),
          () => answer(null),
        );
      }}
    />
  );
  return {
    element: (
      <>
        {picker("project")}
        {picker("outline")}
      </>
    ),
    pick,
  };
}

/** File › Open: the native dialog in the desktop program, else the page's project picker. */
export function openProject(controls: ProjectControls, pick: PickFile): Promise<void> {
  if (isDesktop()) return controls.openProjectGuarded();
  return controls.guard.run(async () => {
    const file = await pick("project");
    if (!file) return;
    const outcome = await openProjectText(controls.session, file.text, { name: file.name });
    if (outcome === "not-json") controls.session.alert(failedToOpenMessage);
  });
}
