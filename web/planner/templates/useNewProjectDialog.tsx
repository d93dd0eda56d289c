// The New Project dialog as the planner page hosts it: opened by the start
// screen and the File menu; its choice becomes the new project, after the
// unsaved-changes question when the open project has unsaved work.

import { useState } from "react";
import { useTheme } from "../../platform/theme";
import type { ProjectCommands } from "../projects/fileCommands";
import type { ProjectStarter } from "./projectStarters";
import { NewProjectDialog } from "./NewProjectDialog";
import { starterProject } from "./starterProject";

export function newProjectFromTemplate(commands: Pick<ProjectCommands, "newProjectFrom">, starter: ProjectStarter, keepRecord = false) {
  const { boards, chapterActMap } = starterProject(starter);
  return commands.newProjectFrom({ boards, records: { chapterActMap } }, { keepRecord });
}

export function useNewProjectDialog(commands: Pick<ProjectCommands, "newProjectFrom">) {
  const [shown, setShown] = useState(false);
  const [open] = useState(() => () => setShown(true));
  const isDark = useTheme().theme === "obsidian";
  const element = shown ? (
    <NewProjectDialog
      isDark={isDark}
      onClose={() => setShown(false)}
      onSelect={(starter, { keepRecord }) => {
        setShown(false);
        void newProjectFromTemplate(commands, starter, keepRecord);
      }}
    />
  ) : null;
  return { open, element };
}
