// Answers the program's native file dialogs through the X server.

import { execFileSync } from "node:child_process";

/** Waits for the native save dialog and answers it with the path. */
export function answerSaveDialog(path) {
  const window = execFileSync("xdotool", ["search", "--sync", "--onlyvisible", "--name", "^Save"], { encoding: "utf8", timeout: 20_000 })
    .trim()
    .split("\n")[0];
  execFileSync("xdotool", ["windowfocus", "--sync", window]);
  execFileSync("xdotool", ["key", "--window", window, "ctrl+a"]);
  execFileSync("xdotool", ["type", "--window", window, "--delay", "20", path]);
  execFileSync("xdotool", ["key", "--window", window, "Return"]);
}
