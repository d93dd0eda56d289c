// The window event that tells the planner page that storage is full: local
// storage over its quota, or no space left on the disk for the working files.
// The page shows it as its storage-full notice.

export const quotaExceededEvent = "pv-quota-exceeded";

export function raiseStorageFull(): void {
  window.dispatchEvent(new CustomEvent(quotaExceededEvent));
}
