// The import commands as the planner page hosts them: File › Import
// MultiMarkdown / OPML… and Import Scrivener Project…. Each asks about unsaved
// changes first; everything is read, built and checked before the open
// project is replaced, so a failure leaves it as it was.

import { useState } from "react";
import { vantryOpenScrivenerFile, vantryReadScrivPackage } from "../../app/desktopBridge";
import type { ScrivenerVeilStage } from "../page/LoadingOverlay";
import type { ProjectControls } from "../projects/useProjectCommands";
import { writeBeatSnapshots } from "../writing/versions/beatSnapshots";
import type { ImportedBoard } from "./importedBoard";
import { outlineBoard, readOutline } from "./outlineFormats";
import { binderGroups, binderHasText, readBinder, type BinderGroup } from "./scrivenerBinder";
import { scrivenerBoards, type RoutedBoard } from "./scrivenerBoards";
import { ScrivenerImportDialog } from "./ScrivenerImportDialog";

export const unreadablePackageMessage = "Could not read that Scrivener project.";
export const noPackageTextMessage =
  "None of this Scrivener project's documents had text that could be read, so its scenes came in with their titles only.";

/** The interface is given this long to show the building veil before the work starts. */
const veilPaintMs = 30;

type Controls = Pick<ProjectControls, "guard" | "installNewProject" | "session">;

interface OpenRouting {
  groups: BinderGroup[];
  name: string;
}

export function useImports(controls: Controls) {
  const [veil, setVeil] = useState<ScrivenerVeilStage | null>(null);
  const [routing, setRouting] = useState<OpenRouting | null>(null);
  const alert = (message: string) => controls.session.alert(message);

  const install = async (made: readonly ImportedBoard[]) => {
    await controls.installNewProject({ boards: made.map((m) => m.board) });
    for (const { versions, beatId } of made.flatMap((m) => m.versions)) writeBeatSnapshots(versions, beatId);
  };

  const [commands] = useState(() => {
    const importOutline = async (fileName: string, text: string) => {
      const reading = readOutline(fileName, text);
      if (!reading.ok) return alert(reading.alert);
      await install([outlineBoard(reading.name, reading.items)]);
    };

    const pickOutlineFile = () =>
      controls.guard.run(async () => {
        const file = await vantryOpenScrivenerFile();
        if (file) await importOutline(file.name, file.content);
      });

    const importScrivenerPackage = () =>
      controls.guard.run(async () => {
        setVeil("reading");
        try {
          const pkg = await vantryReadScrivPackage();
          if (!pkg) return;
          const nodes = readBinder(pkg.scrivxXml, pkg.rtfByUuid);
          setRouting({ groups: binderGroups(nodes), name: pkg.name || "Imported Story" });
        } catch (e) {
          alert(e instanceof Error && e.message ? e.message : unreadablePackageMessage);
        } finally {
          setVeil(null);
        }
      });

    return { importOutline: () => void pickOutlineFile(), importScrivener: () => void importScrivenerPackage() };
  });

  const applyScrivenerImport = async (boards: RoutedBoard[], name: string) => {
    setRouting(null);
    setVeil("building");
    try {
      await new Promise((resolve) => setTimeout(resolve, veilPaintMs));
      const made = scrivenerBoards(name, boards);
      await install(made);
      const documents = boards.flatMap((b) => b.groups.map((g) => g.node));
      if (documents.some((n) => n.children.length > 0) && !binderHasText(documents)) alert(noPackageTextMessage);
    } finally {
      setVeil(null);
    }
  };

  const element = routing ? (
    <ScrivenerImportDialog
      groups={routing.groups}
      onClose={() => setRouting(null)}
      onImport={(boards) => void applyScrivenerImport(boards, routing.name)}
    />
  ) : null;

  return { commands, element, veil };
}
