// Page modules built as one script and mounted into the program's own page,
// and typing into an editor from a page script: the automation session does
// not synthesise input, so each key is a key-down the page may take over,
// else the text inserted by the editing command.

import { resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import react from "@vitejs/plugin-react";

const webRoot = resolve(fileURLToPath(import.meta.url), "../../../web");

/** Arguments: the editor element and the text. */
export const TYPE_IN_PAGE = `
  const [editor, text] = arguments;
  editor.focus();
  const selection = getSelection();
  selection.selectAllChildren(editor);
  selection.collapseToEnd();
  for (const key of text) {
    const down = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true, shiftKey: key === '"' });
    if (editor.dispatchEvent(down)) document.execCommand("insertText", false, key);
    editor.dispatchEvent(new InputEvent("input", { bubbles: true }));
  }`;

/**
 * The module `entry` built as a script that mounts it: `name` is the global
 * it is built under, `mount` the function it exports, `hostId` the id of the
 * element it is mounted into.
 */
export async function fixtureScript({ entry, name, mount, hostId }) {
  const result = await build({
    configFile: false,
    logLevel: "silent",
    root: webRoot,
    plugins: [react()],
    define: { "process.env.NODE_ENV": JSON.stringify("production") },
    build: {
      write: false,
      minify: false,
      lib: { entry, formats: ["iife"], name, fileName: "fixture" },
    },
  });
  const output = (Array.isArray(result) ? result[0] : result).output;
  const { code } = output.find((file) => file.type === "chunk");
  return `${code}
    const host = document.createElement("div");
    host.id = ${JSON.stringify(hostId)};
    document.body.append(host);
    ${name}.${mount}(host);`;
}

/** Run in a page: from then on it counts the workers it starts, by their script's address, in `window.__workers`. */
export function countWorkers() {
  const Original = window.Worker;
  window.__workers = [];
  window.Worker = class extends Original {
    constructor(url, options) {
      window.__workers.push(String(url));
      super(url, options);
    }
  };
}
