// The story atlas's fixed content: the four stages of writing craft with
// their scene goals, the four sea areas of psychology with their character
// questions, the technique families' short names and the difficulty tiers.

export interface AtlasStage {
  slug: string;
  name: string;
  number: string;
  line: string;
  accent: string;
  description: string;
  /** The tile's gradient start alpha, as two hex digits. */
  alpha: string;
}

export const atlasStages: readonly AtlasStage[] = [
  { slug: "development", name: "Development", number: "01", line: "IDEATION", accent: "#92400e", description: "Generating ideas, characters, and worlds.", alpha: "2e" },
  { slug: "structure", name: "Structure", number: "02", line: "ARCHITECTURE", accent: "#ca8a04", description: "Shaping the plot, pacing, and architecture.", alpha: "38" },
  { slug: "refining", name: "Refining", number: "03", line: "DEEPENING", accent: "#65a30d", description: "Deepening psychology, theme, and atmosphere.", alpha: "44" },
  { slug: "polishing", name: "Polishing", number: "04", line: "CRAFT", accent: "#166534", description: "Enhancing prose, voice, and sensory details.", alpha: "52" },
];

export interface SeaArea {
  slug: string;
  name: string;
  number: string;
  line: string;
  accent: string;
  description: string;
  gradient: [string, string];
}

export const seaAreas: readonly SeaArea[] = [
  { slug: "surface", name: "Surface", number: "01", line: "SURFACE", accent: "#0ea5e9", description: "Visible emotional behaviour and the forces at work in the room.", gradient: ["#38bdf812", "#38bdf808"] },
  { slug: "current", name: "Current", number: "02", line: "CURRENT", accent: "#0369a1", description: "Identity, belief, and the psychology of the self.", gradient: ["#0369a11e", "#0369a108"] },
  { slug: "depths", name: "Depths", number: "03", line: "DEPTHS", accent: "#0369a1", description: "The wound, trauma, and the weight of the formative past.", gradient: ["#031da129", "#0369a108"] },
  { slug: "abyss", name: "Abyss", number: "04", line: "ABYSS", accent: "#1e40af", description: "Drive, morality, and the questions that cannot be answered cleanly.", gradient: ["#1e40af4f", "#1e40af08"] },
];

const families = {
  S: "Structural Forces",
  L: "Language and Sound",
  A: "Atmosphere and Mood",
  F: "Scene Function",
  R: "Reader Experience",
  C: "Character Mind and Body",
  E: "Emotional Architecture",
  N: "Narrative Architecture",
} as const;

export const familyShortNames: Readonly<Record<string, string>> = {
  "Structural Forces": "Structure",
  "Language and Sound": "Language & Sound",
  "Atmosphere and Mood": "Atmosphere",
  "Scene Function": "Scene",
  "Reader Experience": "Reader",
  "Character Mind and Body": "Character",
  "Emotional Architecture": "Emotion",
  "Narrative Architecture": "Narrative",
};

export interface Choice {
  label: string;
  mark: string;
  /** Technique families (stage goals) or psychology lenses (sea questions) it selects. */
  selects: readonly string[];
}

type FamilyKey = keyof typeof families;
const goal = (label: string, mark: string, keys: string): Choice => ({
  label,
  mark,
  selects: keys.split(" ").map((k) => families[k as FamilyKey]),
});

export const sceneGoals: Readonly<Record<string, readonly Choice[]>> = {
  development: [
    goal("Establish the central question", "❓", "S N"),
    goal("Define character want vs. need", "🎯", "C N"),
    goal("Plant seeds for later payoffs", "🌱", "N A"),
    goal("Build a world they believe in", "🌍", "L A"),
    goal("Create the emotional spine", "💗", "L C"),
    goal("Set up cause & effect chains", "🔗", "S C"),
    goal("Establish the core conflict", "⚔️", "S A"),
    goal("Ground character in their world", "🏠", "C A"),
    goal("Establish voice & tone", "🎙️", "L N"),
    goal("Layer theme from the ground up", "🔮", "S L"),
    goal("Create character contradictions", "🪞", "C L"),
    goal("Build reader investment early", "🪝", "N C"),
  ],
  structure: [
    goal("Control what the reader knows", "🗝️", "R S"),
    goal("Build toward a turning point", "↩️", "R F"),
    goal("Layer plot & scene together", "🧵", "S F"),
    goal("Manage momentum & pacing", "⚡", "F R"),
    goal("Escalate stakes progressively", "📈", "S R"),
    goal("Connect scenes causally", "🔗", "S F"),
    goal("Manage scene-to-scene flow", "🕸️", "F S"),
    goal("Plant and pay off", "🌱", "R S"),
    goal("Create dramatic irony", "🎭", "R F"),
    goal("Build the midpoint pivot", "🔄", "S R"),
    goal("Construct the revelation sequence", "💡", "F S"),
    goal("Balance action & reflection", "⚖️", "F R"),
  ],
  refining: [
    goal("Sharpen the scene's core conflict", "⚔️", "E R"),
    goal("Deepen character psychology", "🧠", "C E"),
    goal("Add subtext & hidden layers", "🌊", "E L"),
    goal("Strengthen emotional beats", "💗", "E A"),
    goal("Fix dialogue that feels flat", "💬", "L C"),
    goal("Improve scene transitions", "🔀", "R L"),
    goal("Make the ending land harder", "🎯", "R A"),
    goal("Add layers of meaning", "🔮", "A L"),
    goal("Deepen relationship dynamics", "🤝", "R C"),
    goal("Build more complex motivations", "🌀", "A C"),
    goal("Weave internal & external conflict", "⚡", "E C"),
    goal("Tighten the scene's focus", "🔍", "R A"),
  ],
  polishing: [
    goal("Improve prose rhythm & sound", "🎵", "L S"),
    goal("Strengthen narrative voice", "🎙️", "L R"),
    goal("Make every line earn its place", "🌫️", "S R"),
    goal("Tighten language, cut the noise", "✂️", "L R"),
    goal("Add precise sensory detail", "👁️", "S R"),
    goal("Refine tone consistency", "🎨", "L S"),
    goal("Sharpen metaphor & imagery", "🖼️", "S R"),
    goal("Make dialogue sing", "💬", "L S"),
    goal("Polish the opening lines", "✨", "R S"),
    goal("Create emotional resonance in prose", "💗", "L R"),
    goal("Build sonic texture", "🔊", "L S"),
    goal("Find the exact right word", "🔎", "R L"),
  ],
};

const question = (label: string, mark: string, ...lenses: string[]): Choice => ({ label, mark, selects: lenses });

export const characterQuestions: Readonly<Record<string, readonly Choice[]>> = {
  surface: [
    question("What makes people need to dominate?", "👑", "Power", "Social Mechanics"),
    question("What makes people need to be liked?", "🪞", "Social Mechanics"),
    question("What makes people unable to leave?", "🔗", "Attachment"),
    question("What makes people perform rather than act?", "🎭", "Social Mechanics", "Power"),
    question("What makes people fight to belong?", "🫂", "Social Mechanics"),
    question("What makes people afraid of being replaced?", "🧲", "Attachment"),
  ],
  current: [
    question("What makes people believe things they shouldn't?", "🌀", "Belief"),
    question("What makes people hide who they are?", "🎭", "The Self"),
    question("What makes people resist the truth about themselves?", "🔒", "The Self", "Belief"),
    question("What makes people act against their own values?", "⚡", "The Self", "Belief"),
    question("What makes people chase an impossible version of themselves?", "👻", "The Self"),
    question("What makes people unable to feel what they should feel?", "🧊", "Emotional Architecture"),
  ],
  depths: [
    question("What makes people lie and hide?", "🕶️", "Deception"),
    question("What makes people repeat patterns that hurt them?", "🔁", "Trauma"),
    question("What makes people unable to let go of the past?", "⚓", "Loss and Transformation"),
    question("What makes people afraid without knowing why?", "💥", "Trauma"),
    question("What makes people protect secrets at any cost?", "🔒", "Deception"),
  ],
  abyss: [
    question("What makes people do terrible things for good reasons?", "⚖️", "Moral Psychology"),
    question("What makes people push and provoke?", "🔥", "Drive"),
    question("What makes people cross lines they swore they wouldn't?", "🌀", "Moral Psychology", "Drive"),
    question("What makes people sacrifice everything?", "⚡", "Drive", "Moral Psychology"),
    question("What makes people lose faith in meaning itself?", "❓", "Philosophical Frameworks"),
  ],
};

export const difficultyTiers = ["Beginner", "Intermediate", "Advanced"] as const;

/** The union of what the chosen entries select. */
export const selectedBy = (choices: readonly Choice[], chosen: ReadonlySet<string>) =>
  new Set(choices.filter((c) => chosen.has(c.label)).flatMap((c) => c.selects));
