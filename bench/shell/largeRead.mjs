// How a large project file's text reaches the page in the real program, and
// whether the window goes on drawing meanwhile: a 60 MB file read as one text
// answer, and read as the bridge reads a project file of more than a
// megabyte (a megabyte at a time as bytes, decoded as they come). Each round
// counts the read from its first call to the whole text, and the longest
// time between two frames the page drew while it ran (medians over the
// rounds; the read kinds interleaved).
// Needs a built program and an X display:
//   scripts/with-display dbus-run-session -- node bench/shell/largeRead.mjs [--runs 5] [--mb 60]
//
// Figures, 16 processors shared with other work (medians; ms), 60 MB:
//                                    read   longest frame gap
//   load average 16–19, 5 runs:
//     one answer                      644        255
//     1 MB parts (the bridge's)      1460         39
//     4 MB parts                     1199         74
//   load average 26–50, 3 runs:
//     one answer                      600        200 (one run: no frame for 1.1 s)
//     1 MB parts                     1130        <50
//   The page is handed one answer in one piece and draws nothing meanwhile;
//   in parts of a megabyte it goes on drawing at its frame rate, for about
//   twice the read's time.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { startProgram, waitInPage } from "../../tests/e2e/harness.mjs";
import { load, median } from "./processes.mjs";

const { values } = parseArgs({ options: { runs: { type: "string", default: "5" }, mb: { type: "string", default: "60" } } });
const runs = Number(values.runs);

const home = mkdtempSync(join(tmpdir(), "quillarc-bench-home-"));
const documents = join(home, "Documents");
mkdirSync(documents);
const path = join(documents, "Large.qlrc");
const photo = `data:image/jpeg;base64,${Buffer.alloc(60_000, 7).toString("base64")}`;
const count = Math.floor((Number(values.mb) * 1024 * 1024) / 80_200);
const text = JSON.stringify({ version: 1, planners: [{ id: "large", name: "Large", slotIds: Array(count).fill(-10), slotPhotos: Array(count).fill({ dataUrl: photo }) }] });
writeFileSync(path, text);

// One read in the page, with a frame counter running: the read's time, the longest gap between frames.
const roundScript = `
  const done = arguments[arguments.length - 1];
  const [path, part, size] = [arguments[0], arguments[1], arguments[2]];
  const shell = window.webkit.messageHandlers.quillarc;
  const bytesOf = (data) => { const binary = atob(data); const bytes = new Uint8Array(binary.length); for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i); return bytes; };
  const read = async () => {
    if (!part) return (await shell.postMessage({ cmd: "plugin:fs|read_text_file", args: { path } })).length;
    const decoder = new TextDecoder("utf-8", { fatal: true });
    let text = "";
    for (let offset = 0; offset < size; offset += part) {
      text += decoder.decode(bytesOf(await shell.postMessage({ cmd: "plugin:fs|read_file", args: { path, offset, length: part } })), { stream: true });
    }
    return (text + decoder.decode()).length;
  };
  let last = performance.now();
  let longest = 0;
  let reading = true;
  const frame = (t) => { longest = Math.max(longest, t - last); last = t; if (reading) requestAnimationFrame(frame); };
  requestAnimationFrame(frame);
  setTimeout(async () => {
    const start = performance.now();
    const length = await read();
    const took = performance.now() - start;
    // The frame that ends the read's last gap.
    requestAnimationFrame(() => { reading = false; done({ took, longest, length }); });
  }, 200);`;

const kinds = [["one answer", 0], ["1 MB parts", 1 << 20], ["4 MB parts", 4 << 20]];
const app = await startProgram({ home });
try {
  await waitInPage(app.driver, "return document.readyState === 'complete' && !!window.webkit?.messageHandlers?.quillarc");
  const figures = new Map(kinds.map(([name]) => [name, { took: [], longest: [] }]));
  const loads = [];
  for (let run = 0; run < runs; run++) {
    for (const [name, part] of kinds) {
      const r = await app.driver.executeAsyncScript(roundScript, path, part, text.length);
      if (r.length !== text.length) throw new Error(`${name}: read ${r.length} of ${text.length} characters`);
      figures.get(name).took.push(r.took);
      figures.get(name).longest.push(r.longest);
      loads.push(load());
    }
  }
  console.log(`${(text.length / 1048576).toFixed(1)} MB, ${runs} runs, load average ${Math.min(...loads)}–${Math.max(...loads)} (medians, ms)`);
  for (const [name, { took, longest }] of figures) console.log(`  ${name.padEnd(12)} read ${Math.round(median(took))}  longest frame gap ${Math.round(median(longest))}`);
} finally {
  await app.stop();
  rmSync(home, { recursive: true, force: true });
}
