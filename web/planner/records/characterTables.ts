// The fixed tables of the character and location tools: fact and backstory
// categories, the bio's fields and the eight questions asked of a location.

export interface EntryCategory {
  type: string;
  label: string;
  color: string;
}

const rows = (list: readonly [string, string, string][]): EntryCategory[] =>
  list.map(([type, label, color]) => ({ type, label, color }));

export const characterFactCategories: readonly EntryCategory[] = rows([
  ["beliefs", "Beliefs", "#8b5cf6"],
  ["events", "Events", "#0ea5e9"],
  ["experiences", "Experiences", "#10b981"],
  ["habits", "Habits", "#6366f1"],
  ["health", "Health", "#ef4444"],
  ["knowledge", "Knowledge/Lack of", "#f59e0b"],
  ["mistakes", "Mistakes", "#f97316"],
  ["personality", "Personality", "#ec4899"],
  ["preferences", "Preferences", "#14b8a6"],
  ["relationships", "Relationships", "#3b82f6"],
  ["secrets", "Secrets", "#dc2626"],
  ["skills", "Skills", "#84cc16"],
  ["witnessed", "Witnessed", "#94a3b8"],
]);

export const backstoryCategories: readonly EntryCategory[] = rows([
  ["childhood", "Childhood/Upbringing", "#f59e0b"],
  ["education", "Education", "#6366f1"],
  ["expectations", "Expectations", "#0ea5e9"],
  ["family", "Family", "#10b981"],
  ["formative-event", "Formative Event", "#8b5cf6"],
  ["obligations", "Obligations", "#f97316"],
  ["past-relationship", "Past Relationship", "#ec4899"],
  ["trauma", "Trauma", "#ef4444"],
  ["turning-point", "Turning Point", "#14b8a6"],
]);

export const characterBioFields = [
  { key: "age", label: "Current Age" },
  { key: "gender", label: "Gender" },
  { key: "pronouns", label: "Pronouns" },
  { key: "height", label: "Height" },
  { key: "weight", label: "Weight" },
  { key: "eye-colour", label: "Eye Colour" },
  { key: "hair-colour", label: "Hair Colour" },
  { key: "ethnicity", label: "Ethnicity" },
  { key: "nationality", label: "Nationality" },
  { key: "occupation", label: "Occupation" },
  { key: "marital-status", label: "Marital Status" },
] as const;

export type BioKey = (typeof characterBioFields)[number]["key"];

export interface LocationQuestion extends EntryCategory {
  question: string;
}

export const locationQuestions: readonly LocationQuestion[] = [
  { type: "purpose", label: "Purpose", color: "#6366f1", question: "Why does this place exist in the story?" },
  { type: "imposes", label: "Imposes", color: "#ef4444", question: "What does this place impose on characters?" },
  { type: "allows", label: "Allows", color: "#22c55e", question: "What does this place allow?" },
  { type: "rules", label: "Rules", color: "#f59e0b", question: "What can and can't happen here?" },
  { type: "power", label: "Power", color: "#ec4899", question: "Who has power in this space?" },
  { type: "history", label: "History", color: "#8b5cf6", question: "What is the history of this space?" },
  { type: "atmosphere", label: "Atmosphere", color: "#0ea5e9", question: "What does this place feel like?" },
  { type: "outsiders", label: "Outsiders", color: "#f97316", question: "Who doesn't belong here, and why?" },
];
