// Texts typed on the Character Map are drawn into the page, so markup and
// script openings are taken out before they are kept.

const unsafe = [/<[^>]*>/g, /javascript\s*:/gi, /data\s*:/gi, /vbscript\s*:/gi, /on[a-z]{1,20}\s*=/gi];

/** The text without tags, script schemes and event-handler openings, cut to `limit` characters. */
export function cleanCanvasText(value: string, limit: number): string {
  let out = value;
  // Removing one opening can join the halves of another, so the rules run until nothing changes.
  for (let before = ""; before !== out; ) {
    before = out;
    for (const pattern of unsafe) out = out.replace(pattern, "");
  }
  return out.slice(0, limit);
}
