// Answers the program's native file dialogs through the X server.

import { execFileSync } from "node:child_process";
import { patienceMs } from "./harness.mjs";

// xdotool's --sync waits on the X server for as long as the window takes:
// each call is ended after the patience setting, naming what it waited for.
function xdotool(...args) {
  try {
    return execFileSync("xdotool", args, { encoding: "utf8", timeout: patienceMs, killSignal: "SIGKILL" });
  } catch (e) {
    const why = e.signal === "SIGKILL" ? `gave no answer within ${patienceMs / 1000} s` : String(e.stderr || e.message).trim();
    throw new Error(`xdotool ${args.join(" ")}: ${why}`);
  }
}

/** Waits for the native save dialog and answers it with the path. */
export function answerSaveDialog(path) {
  const window = xdotool("search", "--sync", "--onlyvisible", "--name", "^Save").trim().split("\n")[0];
  xdotool("windowfocus", "--sync", window);
  xdotool("key", "--window", window, "ctrl+a");
  xdotool("type", "--window", window, "--delay", "20", path);
  xdotool("key", "--window", window, "Return");
}
