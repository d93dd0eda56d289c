// Typing into a card's title on the board in the real program, with real X
// keys: a starter's nine-slot board under openbox on Xvfb, one key sent
// every 70 ms (a brisk writer) through XTEST, each sent on its own so the
// time it left is known. The page notes when each key's text reached the
// field. Answers, per run: how long a key took from the X server to the
// field (median and longest), how many keys sent had not reached it when
// the next one left (the lag a writer sees), and the share of keys that were
// in before the next was sent.
// Needs the program and the service built:
//   scripts/with-display dbus-run-session -- node bench/board/typing.mjs [--runs 3] [--keys 60]
//
// Before, a probe of the same board (the keys' own event times against when
// the page handled them, load average 14 to 30) found the keys held back
// each time a card field sent its text to the page, every 400 ms of
// unbroken typing: each delivery redrew the page for 30-260 ms, the board
// list's autosave refresh 300 ms later another 10-100 ms, and 3 to 6 keys
// waited behind them.
// Now (text sent on a pause in typing, or every 2 s of unbroken typing),
// this script, 3 runs of 60 keys at a load average of 27 to 37 (the
// machine's load, not the page, ruled these runs):
//   key to field median 129-254 ms, longest 361-1102 ms; at most 2-6 keys
//   behind; 61-80 % of keys in before the next
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { dismissWhatsNew, signInByHand, startDesktop, startFromStarter, startProgram } from "../../tests/e2e/realInput.mjs";
import { signIn, startService, stopService } from "../../tests/e2e/service.mjs";

const { values } = parseArgs({ options: { runs: { type: "string", default: "3" }, keys: { type: "string", default: "60" } } });
const everyMs = 70;
const words = "the lamp burns on the harbour wall while mara counts the ships coming home";
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

const desktop = await startDesktop();
const serviceData = mkdtempSync(join(tmpdir(), "quillarc-service-"));
const service = await startService(serviceData);
await signIn(serviceData);
const program = await startProgram(desktop);
try {
  await program.focus();
  await dismissWhatsNew(program);
  await signInByHand(program);
  await startFromStarter(program);
  const field = "[data-scene-card='blank'] input[aria-label=Title]";
  for (let run = 0; run < Number(values.runs); run++) {
    const text = words.repeat(3).slice(0, Number(values.keys));
    await program.click(field, { index: run });
    await program.waitFor((field, run) => document.activeElement === document.querySelectorAll(field)[run], "the title focused", field, run);
    await program.probe(() => {
      const arrived = (window.__arrived = []);
      document.activeElement.addEventListener("input", (e) => arrived.push([performance.timeOrigin + performance.now(), e.target.value.length]));
    });
    await pause(1000);
    const sent = [];
    const start = Date.now();
    for (let i = 0; i < text.length; i++) {
      await pause(Math.max(0, start + i * everyMs - Date.now()));
      // The key leaves while xdotool runs: its start is when it was sent, at the latest.
      sent.push(Date.now());
      await desktop.xdotool("key", text[i] === " " ? "space" : text[i]);
    }
    await program.waitFor((n) => document.activeElement?.value?.length === n, "every key in the field", text.length);
    const arrived = await program.probe(() => window.__arrived);
    const inAt = (n) => arrived.find(([, length]) => length >= n)?.[0] ?? Infinity;
    const took = sent.map((t, i) => inAt(i + 1) - t);
    const behind = sent.slice(1).map((t, i) => i + 1 - arrived.filter(([at]) => at <= t).length);
    const inBeforeNext = behind.filter((n) => n === 0).length / behind.length;
    console.log(
      `run ${run + 1}: key to field median ${Math.round(median(took))} ms, longest ${Math.round(Math.max(...took))} ms; ` +
        `most keys behind ${Math.max(...behind)}; ${Math.round(inBeforeNext * 100)} % in before the next`,
    );
    await program.key("Tab");
  }
} finally {
  await program.stop().catch((e) => console.error(e.message));
  await stopService(service);
  await desktop.stop();
  rmSync(serviceData, { recursive: true, force: true });
}
