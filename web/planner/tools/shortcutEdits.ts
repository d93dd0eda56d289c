// What recording, clearing and saving do to the editor's working settings.

import type { ShortcutsConfig } from "../../platform/native/commands";
import type { KeyPlatform } from "../text/keyHints";
import { reservedAccelerators, shortcutActions } from "./shortcutActions";
import { combinationKey } from "./shortcutKeys";

export const reservedError = "Reserved by macOS or Quillarc";

export type Assignment = { error: string } | { config: ShortcutsConfig };

/** Gives `action` the recorded combination, unless it is reserved or another action already has it. */
export function assignShortcut(config: ShortcutsConfig, action: string, text: string, platform: KeyPlatform): Assignment {
  const wanted = combinationKey(text, platform);
  if (reservedAccelerators.some((reserved) => combinationKey(reserved, platform) === wanted)) return { error: reservedError };
  const holder = shortcutActions.find(({ key }) => {
    const held = config[key];
    return key !== action && typeof held === "string" && combinationKey(held, platform) === wanted;
  });
  if (holder) return { error: `Already used by ${holder.label}` };
  return { config: { ...config, [action]: text } };
}

/** Save is offered only for changed settings without an error. */
export function canSave(working: ShortcutsConfig | null, saved: ShortcutsConfig | null, errors: Readonly<Record<string, string>>): boolean {
  return JSON.stringify(working) !== JSON.stringify(saved) && Object.keys(errors).length === 0;
}
