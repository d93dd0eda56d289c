// Key hints beside menu items, in the notation of the platform the program
// runs on: "⌘⇧S" on macOS, "Ctrl+Shift+S" elsewhere, as the native menu's
// "CmdOrCtrl" accelerators read.

export type KeyPlatform = "mac" | "other";

export function currentKeyPlatform(): KeyPlatform {
  const nav = typeof navigator === "undefined" ? undefined : navigator;
  const name = nav ? `${nav.platform} ${nav.userAgent}` : "";
  return /Mac|iPhone|iPad/.test(name) ? "mac" : "other";
}

/** A shortcut of the command key with optional Shift, such as `keyHint("S", { shift: true })`. */
export function keyHint(key: string, options: { shift?: boolean } = {}, platform: KeyPlatform = currentKeyPlatform()): string {
  if (platform === "mac") return `⌘${options.shift ? "⇧" : ""}${key}`;
  return `Ctrl+${options.shift ? "Shift+" : ""}${key}`;
}
