// The help box of every report: what it shows, why it matters, and how to
// give it data. The instructions may hold <b> markup for board features.

export interface ReportHelp {
  what: string;
  why: string;
  populate: readonly string[];
}

export const reportHelp: Readonly<Record<string, ReportHelp>> = {
  health: {
    what: "A single readiness read for the whole book, combining draft progress, scene purpose, thread resolution and pacing into one score.",
    why: "It tells you at a glance how close to finished the manuscript really is, and which one factor is holding the score back.",
    populate: [
      "Draft your scenes and set each scene's <b>status</b> on the board.",
      "Fill in each scene's <b>Purpose</b> (goal, conflict, outcome).",
      "Track <b>Plants & Pay-offs</b> and <b>Story Questions</b> so threads can resolve.",
      "Shape the <b>pacing guide curve</b>.",
    ],
  },
  experience: {
    what: "Four signals per scene (dramatic intensity, cognitive load, pacing motion and sensory texture) laid on one shared scene axis.",
    why: "Where the tracks agree you have a real signal: runs of heavy or slowing scenes are where readers tire and a middle sags.",
    populate: [
      "Shape the <b>pacing guide curve</b> for intensity.",
      "Place <b>technique cards</b> on your scenes for load and pacing.",
      "Write prose with sensory detail in the <b>Beat Writer</b>.",
    ],
  },
  chars: {
    what: "A matrix of which characters are on the page in every scene, with the point-of-view character ringed. A character exits early when they are last seen before the final two scenes.",
    why: "It shows at once who carries the book, who vanishes, and which leads rarely meet.",
    populate: ["Tag the <b>characters</b> of each scene on its card.", "Set each scene's <b>POV</b> character."],
  },
  threads: {
    what: "Every plant and story question plotted from its setup to its pay-off against the scene axis. A thread dangles while its status is open and no pay-off scene is marked; a dropped thread, or one whose pay-off scene is marked, does not dangle.",
    why: "A setup that never pays off is a promise broken; a pay-off far from its setup may need a reminder on the way.",
    populate: [
      "Add <b>Plants & Pay-offs</b> and <b>Story Questions</b> from the board.",
      "Mark the scene where each is planted or raised, where it appears, and where it pays off.",
      "Set each one's status when it resolves.",
    ],
  },
  "reader-debt": {
    what: "How many unresolved promises the reader is carrying at each scene, as plants and questions are raised and paid off. A promise is kept only at the scene where it is marked paid off or answered; a dropped one, or one whose status is still open, stays open to the end, so this count can be higher than Plot Threads' dangling threads.",
    why: "The shape of the line is the shape of the reader's suspense: long flat stretches sag, and open loops at the end disappoint.",
    populate: [
      "Add <b>Plants & Pay-offs</b> and <b>Story Questions</b> from the board.",
      "Mark where each is planted or raised and where it is paid off or answered.",
    ],
  },
  relationships: {
    what: "Every relationship designed in the Character Motivation Matrix, checked against the scenes where its characters share the page.",
    why: "A dynamic you planned but never staged is intent that never reached the reader.",
    populate: [
      "Build links between characters in the <b>Character Motivation Matrix</b>.",
      "Tag both characters to the scenes where their dynamic plays out.",
    ],
  },
  gravity: {
    what: "Each character's share of the scenes, their point-of-view time, and the longest stretch they are absent. An absence is the stretch between two of a character's scenes: one who leaves the story for good is not absent but exits early, as Character Presence shows.",
    why: "It catches a lead who disappears for a third of the book and a point of view that crowds out everyone else.",
    populate: ["Tag the <b>characters</b> of each scene on its card.", "Set each scene's <b>POV</b> character."],
  },
  structure: {
    what: "Your scenes laid over a published story shape, counting how many of its expected beats have a developed scene near their place: a scene with a title of your own or a purpose. The fit is scored only when at least half of the shape's beats name a scene or an act of the board.",
    why: "It shows where the book runs ahead of or behind a familiar shape, so any difference is a choice rather than an accident.",
    populate: ["Title and draft your scenes on the board.", "Name the scenes or acts that carry the shape's beats, as a <b>story structure</b> template does."],
  },
  craft: {
    what: "How often each technique and technique category is used across the book, and where the same one repeats. The Blank Scene Card is a plain scene, not a technique.",
    why: "Leaning on one device wears it out; a spread of techniques keeps the reader's experience varied.",
    populate: ["Place <b>technique cards</b> on your scenes and in their stacks."],
  },
  sensory: {
    what: "The sensory words of your prose totalled per sense, and the written scenes that touch none of the senses.",
    why: "Sensory detail grounds a scene; a book that leans on sight alone, or has dry stretches, reads thinner than it is.",
    populate: ["Write your scenes' prose in the <b>Beat Writer</b>.", "Use its <b>sense buttons</b> to see which senses a beat touches."],
  },
  chapters: {
    what: "Words and reading time per chapter and per act.",
    why: "Chapter lengths set the reader's rhythm; one far longer or shorter than its neighbours stands out.",
    populate: ["Write your scenes' prose in the <b>Beat Writer</b>.", "Assign scenes to <b>chapters</b> on their cards."],
  },
  locations: {
    what: "How many scenes and words each setting carries.",
    why: "It shows the places the story lives in and the ones it only visits, so each setting earns its place.",
    populate: ["Set each scene's <b>location</b> on its card.", "Describe your places in the <b>Location Engine</b>."],
  },
  chronology: {
    what: "The in-story dates of your scenes against their reading order.",
    why: "It shows flashbacks, time jumps and scenes whose dates contradict the order the reader meets them.",
    populate: ["Give each scene its <b>in-story date</b> on its card."],
  },
  progress: {
    what: "The words written over time against your target word count and deadline.",
    why: "It tells you whether the pace you are keeping reaches the target by the date you set.",
    populate: ["Write your scenes' prose in the <b>Beat Writer</b>.", "Set a <b>target</b> and <b>deadline</b> in the <b>Word Count</b> panel."],
  },
  record: {
    what: "The private, hash-chained log of how this project was written: writing days, active time, typing and pasting, and development work.",
    why: "It is honest evidence that the work is your own, should anyone ever question it.",
    populate: ["Turn on the <b>Writing Record</b> and keep writing in this project."],
  },
  dossier: {
    what: "The whole project assembled into one printable story bible: overview, characters, threads and scenes.",
    why: "One document to share with an editor or collaborator, or to keep as a record of the book's design.",
    populate: [
      "Add <b>characters</b> and fill in their motivations.",
      "Track <b>Plants & Pay-offs</b> and <b>Story Questions</b>.",
      "Title and draft your scenes on the board.",
    ],
  },
  diff: {
    what: "The open board compared with an earlier saved project file, scene by scene.",
    why: "It shows what changed between drafts: scenes added, removed, moved or rewritten.",
    populate: ["Choose an earlier <b>project file</b> to compare with."],
  },
};
