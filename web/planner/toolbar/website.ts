// "Visit Website": the product's site in the default browser. The web view
// shows only the program's own pages, so when the opener fails the writer
// is given the address to copy instead.

import { invoke } from "../../platform/native/invoke";

export const websiteUrl = import.meta.env.VITE_WEBSITE_URL || "https://quillarc.app";

/** True when the default browser took the address. */
export async function openWebsite(url: string = websiteUrl): Promise<boolean> {
  try {
    await invoke("plugin:opener|open_url", { url });
    return true;
  } catch {
    return false;
  }
}
