// The import commands as the planner page hosts them: File › Import
// MultiMarkdown / OPML… and Import Scrivener Project…. Each asks about unsaved
// changes first; everything is read, built and checked before the open
// project is replaced, so a failure leaves it as it was. Every failure ends
// in the import's own message: the shell's errors, which name paths, and
// faults of the script are logged and shown as one sentence.

import { useState } from "react";
import { vantryOpenScrivenerFile } from "../../platform/desktopBridge";
import type { ProjectControls } from "../projects/useProjectCommands";
import { writeBeatSnapshots } from "../storage/beatSnapshots";
import { importLimits, outlineTooLargeMessage, packageTooLargeMessage } from "./importBounds";
import type { ImportedBoard } from "./importedBoard";
import { linesLeftOutNotice, outlineAlerts, outlineBoard, readOutline } from "./outlineFormats";
import { packageHtml } from "./packageHtml";
import { binderErrors, binderGroups, binderHasText, readBinder, type BinderGroup } from "./scrivenerBinder";
import { scrivenerBoards, type RoutedBoard } from "./scrivenerBoards";
import { PackageRefusal, PackageTooLarge, vantryReadScrivPackage } from "./scrivenerPackage";
import { ScrivenerImportDialog } from "./ScrivenerImportDialog";

/** Which step of a Scrivener import the loading veil names. */
export type ScrivenerVeilStage = "reading" | "building";

export const unreadablePackageMessage = "Could not read that Scrivener project.";
const unreadableMarkdownMessage = "Could not read the MultiMarkdown file — it may be corrupted.";
export const noPackageTextMessage =
  "None of this Scrivener project's documents had text that could be read, so its scenes came in with their titles only.";

/** The interface is given this long to show the building veil before the work starts. */
const veilPaintMs = 30;

const binderMessages: readonly string[] = Object.values(binderErrors);

/** What the writer is told when a package could not be read: the bridge's and the binder's own messages as they are. */
function packageFailureMessage(error: unknown): string {
  if (error instanceof PackageTooLarge) return packageTooLargeMessage(error);
  if (error instanceof PackageRefusal) return error.message;
  if (error instanceof Error && binderMessages.includes(error.message)) return error.message;
  console.error("Scrivener import failed:", error);
  return unreadablePackageMessage;
}

type Controls = Pick<ProjectControls, "guard" | "installNewProject" | "session">;

interface OpenRouting {
  groups: BinderGroup[];
  name: string;
}

export function useImports(controls: Controls) {
  const [veil, setVeil] = useState<ScrivenerVeilStage | null>(null);
  const [routing, setRouting] = useState<OpenRouting | null>(null);
  const alert = (message: string) => controls.session.alert(message);

  /** Installs the boards; the versions are written only once they are the open project. */
  const install = async (made: readonly ImportedBoard[]) => {
    if (!(await controls.installNewProject({ boards: made.map((m) => m.board) }))) return false;
    for (const { versions, beatId } of made.flatMap((m) => m.versions)) writeBeatSnapshots(versions, beatId);
    return true;
  };

  const [commands] = useState(() => {
    const importOutline = async (fileName: string, text: string) => {
      try {
        const reading = readOutline(fileName, text);
        if (!reading.ok) return alert(reading.alert);
        if ((await install([outlineBoard(reading.name, reading.items)])) && reading.linesLeftOut > 0) alert(linesLeftOutNotice(reading.linesLeftOut));
      } catch (e) {
        console.error("Outline import failed:", e);
        alert(/\.(md|markdown)$/i.test(fileName) ? unreadableMarkdownMessage : outlineAlerts.badOpml);
      }
    };

    const pickOutlineFile = () =>
      controls.guard.run(async () => {
        const file = await vantryOpenScrivenerFile(importLimits.fileBytes);
        if (file === "too-large") alert(outlineTooLargeMessage);
        else if (file && "unreadable" in file) alert(file.unreadable);
        else if (file) await importOutline(file.name, file.content);
      });

    const importScrivenerPackage = () =>
      controls.guard.run(async () => {
        setVeil("reading");
        try {
          const pkg = await vantryReadScrivPackage(importLimits);
          if (!pkg) return;
          const html = await packageHtml(pkg.rtfByUuid);
          const nodes = readBinder(pkg.scrivxXml, pkg.rtfByUuid, (uuid) => html.get(uuid) ?? "");
          setRouting({ groups: binderGroups(nodes), name: pkg.name || "Imported Story" });
        } catch (e) {
          alert(packageFailureMessage(e));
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
      if (!(await install(made))) return;
      const documents = boards.flatMap((b) => b.groups.map((g) => g.node));
      if (documents.some((n) => n.children.length > 0) && !binderHasText(documents)) alert(noPackageTextMessage);
    } catch (e) {
      alert(packageFailureMessage(e));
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
