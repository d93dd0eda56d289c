// What the New Project dialog says about a starter: its tags, its footer and
// the segments of its act diagram.

import type { ProjectStarter, StarterTrack } from "./projectStarters";
import { counted } from "../text/counted";

const actDiagramColors = [
  "#3b82f6", "#f59e0b", "#10b981", "#ef4444", "#8b5cf6", "#ec4899", "#f97316", "#06b6d4", "#a78bfa", "#22c55e",
] as const;

const acts = (count: number) => counted(count, "act");

export function starterTags(starter: ProjectStarter): string[] {
  if (starter.tracks) {
    const tags = [counted(starter.tracks.length, "track"), `${counted(starter.slotCount, "scene")} each`];
    if (starter.actLabels.length > 0) tags.push(`${starter.actLabels.length} acts each`);
    return tags;
  }
  return [starter.slotCount === 0 ? "—" : counted(starter.slotCount, "scene"), counted(starter.actLabels.length, "act")];
}

export function starterFooter(starter: ProjectStarter | null): string {
  if (!starter) return "Select a template to continue";
  const count = starter.actLabels.length;
  const shape = starter.tracks
    ? `Starts with ${counted(starter.tracks.length, "track")} · ${counted(starter.slotCount, "scene")}, ${acts(count)} each`
    : `Starts with ${counted(starter.slotCount, "scene")} · ${acts(count)}`;
  return starter.wordCountHint ? `${shape} · ${starter.wordCountHint} is typical for this format` : shape;
}

/** The act segments as shares of the width, in diagram colours; none for a starter without slots or acts. */
export function actSegments(track: Pick<StarterTrack, "slotCount" | "actMarkers" | "actLabels">): { share: number; color: string }[] {
  const n = track.slotCount;
  if (n <= 0 || track.actLabels.length === 0) return [];
  const edges = [0, ...track.actMarkers.filter((m) => m > 0 && m < n), n];
  return edges.slice(1).map((end, i) => ({ share: (end - edges[i]) / n, color: actDiagramColors[i % actDiagramColors.length] }));
}
