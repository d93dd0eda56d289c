// What a test file that drives the real program with real input starts
// with: a desktop under its window manager, the service with a writer signed
// up, and a home folder whose Documents folder holds the files given. `end`
// ends the program (as Quit does, or by a kill where unsaved work would make
// Quit ask) and takes the rest down even when ending the program failed.

import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startDesktop } from "./realInput.mjs";
import { signIn, startService, stopService } from "./service.mjs";

/** Options: `documents`, file names in the home's Documents folder with their texts. */
export async function openRealRun({ documents = {} } = {}) {
  const desktop = await startDesktop();
  const serviceData = mkdtempSync(join(tmpdir(), "quillarc-service-"));
  const service = await startService(serviceData);
  const token = await signIn(serviceData);
  const home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
  mkdirSync(join(home, "Documents"));
  for (const [name, text] of Object.entries(documents)) writeFileSync(join(home, "Documents", name), text);
  return {
    desktop,
    token,
    home,
    inDocuments: (name) => join(home, "Documents", name),
    async end(program, { kill = false } = {}) {
      try {
        await (kill ? program?.kill() : program?.stop());
      } finally {
        await stopService(service);
        await desktop.stop();
        for (const dir of [serviceData, home]) rmSync(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
      }
    },
  };
}
