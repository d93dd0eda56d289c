// The page's Story Bible: the dialog over the active board's data, the
// printable document handed to the default application and the Markdown
// archive saved through the save dialog. The dialog closes once written.

import { useCallback, useState } from "react";
import { vantryExportHtmlAndPrint, vantrySaveBinaryFile } from "../../platform/desktopBridge";
import type { PlannerStoreHandle } from "../store/plannerStore";
import { bibleDataOf, slugOf, type BibleData, type BibleOptions } from "./bibleData";
import { bibleDocumentHtml } from "./bibleDocument";
import { markdownBibleFiles } from "./markdownBible";
import { StoryBibleDialog, type BibleFormat } from "./StoryBibleDialog";
import { zipArchive } from "./zipArchive";

/** Writes the bible; true when it was written or handed to the default application. */
export async function generateBible(data: BibleData, format: BibleFormat, options: BibleOptions): Promise<"written" | "cancelled" | "failed"> {
  if (format === "pdf") {
    await vantryExportHtmlAndPrint(bibleDocumentHtml(data, options), "story-bible");
    return "written";
  }
  const bytes = zipArchive(markdownBibleFiles(data, options));
  return vantrySaveBinaryFile(bytes, `${slugOf(data.storyName)}-bible.zip`, "ZIP Archive", ["zip"]);
}

export function useStoryBible(store: PlannerStoreHandle) {
  const [data, setData] = useState<BibleData | null>(null);
  const [error, setError] = useState<string | null>(null);
  const open = useCallback(() => {
    setError(null);
    setData(bibleDataOf(store.get()));
  }, [store]);
  const element = data ? (
    <StoryBibleDialog
      data={data}
      charColors={store.get().records.charColors}
      error={error}
      onClose={() => setData(null)}
      onGenerate={async (format, options) => {
        setError(null);
        const outcome = await generateBible(data, format, options);
        if (outcome === "written") setData(null);
        else if (outcome === "failed") setError("The Story Bible could not be written.");
      }}
    />
  ) : null;
  return { open, element };
}
