// File › Save for Collaboration… as the planner page hosts it.

import { useState } from "react";
import { vantrySaveFile } from "../../app/desktopBridge";
import { projectFileText } from "../projects/projectFile";
import type { ProjectControls } from "../projects/useProjectCommands";
import {
  cleanCollaborationName,
  collaborationCopy,
  collaborationFileName,
  storeCollaboratorName,
  storedCollaboratorName,
} from "./collaborationCopy";
import { SaveForCollaborationDialog } from "./SaveForCollaborationDialog";

type Controls = Pick<ProjectControls, "buildFile" | "session">;

export function useCollaboration(controls: Controls) {
  const [saving, setSaving] = useState(false);
  const [commands] = useState(() => ({ saveForCollaboration: () => setSaving(true) }));

  /** Writes the copy through the save dialog; true when it was written. */
  const saveForCollaboration = async (name: string, notes: string): Promise<boolean> => {
    const cleaned = cleanCollaborationName(name);
    storeCollaboratorName(cleaned);
    const file = await controls.buildFile();
    const now = new Date();
    const copy = collaborationCopy(file, { name: cleaned, notes, now, base: controls.session.document.get().baseSnapshot });
    return (await vantrySaveFile(projectFileText(copy), collaborationFileName(file.planners[0]?.name ?? "", cleaned, now))) !== null;
  };

  const element = saving ? (
    <SaveForCollaborationDialog
      initialName={storedCollaboratorName()}
      onClose={() => setSaving(false)}
      onSave={(name, notes) => void saveForCollaboration(name, notes).then((written) => written && setSaving(false))}
    />
  ) : null;

  return { commands, element };
}
