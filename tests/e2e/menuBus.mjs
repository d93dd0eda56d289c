// The program's menu actions over the session bus, as the desktop activates
// them: found by the peer whose process runs with the test's home folder.

import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { identifier, until } from "./harness.mjs";

const objectPath = "/" + identifier.replaceAll(".", "/");
export const hasSessionBus = Boolean(process.env.DBUS_SESSION_BUS_ADDRESS);

function gdbus(dest, path, method, ...args) {
  return execFileSync("gdbus", ["call", "--session", "--dest", dest, "--object-path", path, "--method", method, ...args], {
    encoding: "utf8",
    stdio: ["ignore", "pipe", "pipe"],
  });
}

const quoted = (text) => [...text.matchAll(/'([^']*)'/g)].map((m) => m[1]);

function findProgramOnBus(home) {
  const names = quoted(gdbus("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"));
  for (const name of names.filter((n) => n.startsWith(":"))) {
    try {
      const pid = gdbus("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID", name).match(/uint32 (\d+)/)[1];
      if (!readFileSync(`/proc/${pid}/environ`, "utf8").split("\0").includes(`HOME=${home}`)) continue;
      gdbus(name, objectPath, "org.gtk.Actions.List");
      return name;
    } catch {
      // a peer that went away, or one without our actions
    }
  }
  return null;
}

/** The program's menu actions, once the program is on the bus. */
export async function menuActions(home) {
  const bus = await until(() => findProgramOnBus(home), "the program on the session bus");
  return { activate: (id) => gdbus(bus, objectPath, "org.gtk.Actions.Activate", id, "[]", "{}") };
}
