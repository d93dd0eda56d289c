// How large the files an import reads may be. An outline or a package far
// larger than any writer's would keep the window busy for minutes and the
// project it made could not be kept, so it is refused before it is read.

import type { ImportLimits, PackageTooLarge } from "./scrivenerPackage";

const megabytes = 1 << 20;

export const importLimits: ImportLimits = {
  fileBytes: 32 * megabytes,
  packageBytes: 128 * megabytes,
};

const shown = (bytes: number) => `${bytes / megabytes} MB`;

export const outlineTooLargeMessage = `This file is larger than ${shown(importLimits.fileBytes)}, more than an import can take.`;

export function packageTooLargeMessage(refusal: PackageTooLarge): string {
  return refusal.over === "fileBytes"
    ? `This Scrivener project holds a file larger than ${shown(importLimits.fileBytes)}, more than an import can take.`
    : `This Scrivener project's binder and documents come to more than ${shown(importLimits.packageBytes)}, more than an import can take.`;
}
