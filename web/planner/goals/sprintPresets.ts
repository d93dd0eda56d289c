// The sprint lengths the bar offers, in the order it lists them.

export type SprintMode = "blitz" | "standard" | "deep" | "flow" | "custom";

export interface SprintPreset {
  key: SprintMode;
  label: string;
  workMin: number;
  breakMin: number;
}

export const sprintPresets: readonly SprintPreset[] = [
  { key: "blitz", label: "Blitz", workMin: 10, breakMin: 3 },
  { key: "standard", label: "Standard", workMin: 25, breakMin: 5 },
  { key: "deep", label: "Deep Work", workMin: 50, breakMin: 10 },
  { key: "flow", label: "Flow", workMin: 90, breakMin: 20 },
  { key: "custom", label: "Custom", workMin: 25, breakMin: 5 },
];

export const presetFor = (key: string): SprintPreset | undefined => sprintPresets.find((p) => p.key === key);
