// The HTML of a package's documents, converted a slice at a time: the
// script thread is given back every few milliseconds, so the veil moves and
// the page takes input however large the package is.

import { rtfConversion } from "./rtfToHtml";

/** How long the conversion holds the script thread at a time. */
const sliceMs = 12;

const nextTask = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/** Each document's HTML by its uuid. */
export async function packageHtml(rtfByUuid: Readonly<Record<string, string>>): Promise<Map<string, string>> {
  const html = new Map<string, string>();
  let started = performance.now();
  const breathe = async () => {
    if (performance.now() - started < sliceMs) return;
    await nextTask();
    started = performance.now();
  };
  for (const [uuid, rtf] of Object.entries(rtfByUuid)) {
    const steps = rtfConversion(rtf);
    let step = steps.next();
    for (; !step.done; step = steps.next()) await breathe();
    html.set(uuid, step.value);
    await breathe();
  }
  return html;
}
