// Which curves the story wave shows, and the toggles of the waveform panel.

import type { SenseKind } from "../records/palettes";

type WaveCurveKey = "S" | "W" | "T" | "P" | SenseKind;
export type WaveVisibility = Readonly<Record<WaveCurveKey, boolean>>;

export const waveVisibilityDefaults: WaveVisibility = {
  S: true, W: true, T: true, P: true,
  sight: false, sound: false, smell: false, taste: false, touch: false,
};

export const waveToggles: readonly { key: "S" | "W" | "T" | "P"; label: string; name: string }[] = [
  { key: "S", label: "S · Speed", name: "Speed" },
  { key: "W", label: "D · Demand", name: "Demand" },
  { key: "T", label: "T · Tension", name: "Tension" },
  { key: "P", label: "P · Pressure", name: "Pressure" },
];

export const waveToggleTitle = (shown: boolean, name: string) => `${shown ? "Hide" : "Show"} ${name} wave`;
export const heatmapToggleTitle = (shown: boolean) => (shown ? "Hide category heatmap" : "Show category heatmap");
