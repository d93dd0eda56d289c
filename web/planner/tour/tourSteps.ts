// The guided tour's steps: the page element each one points at (by its
// data-tour name), where its card stands, and what it says.

export type TourPlacement = "center" | "bottom" | "top" | "right" | "left";

export interface TourStep {
  id: string;
  /** An attribute selector on `data-tour`; a step without one stands in the centre. */
  target?: string;
  placement: TourPlacement;
  /** Pixels added around the target's box. */
  pad?: number;
  scrollToTop?: boolean;
  title: string;
  body: string;
}

const at = (name: string) => `[data-tour='${name}']`;

// The tour's starter-beat steps, in order, by the card each one names:
// Blank Scene, Time Craft, POV Shift, Monologue, Dialogue, Photo Card, Note/List.
const starterBeatCards = [-1, -8, -4, -6, -7, -10, -9];

/** The anchor a starter card carries, so the step naming it spotlights it wherever the bar places it. */
export const starterBeatAnchor = (cardId: number) => `starter-beat-${starterBeatCards.indexOf(cardId)}`;

/**
 * Where a target folded away by the page is found instead: an element (the
 * toolbar's "More panels") whose `data-tour-folded` lists the target's name.
 */
export const foldedTarget = (target: string) => target.replace("[data-tour=", "[data-tour-folded~=");

export const tourSteps: readonly TourStep[] = [
  {
    id: "welcome", placement: "center", title: "Welcome to Plotvane",
    body: "A structural planning tool built for writers. This tour walks through the main features of the app, using a short story as an example. Use the arrows to step through, or press Escape to exit at any time.",
  },
  {
    id: "starter-beats-bar", target: at("starter-beats-bar"), placement: "bottom", pad: 8, title: "Starter Beats",
    body: "The Starter Beats bar gives you seven card types to drop into any slot on the arc. Each has a different structural purpose. Drag one onto a slot or click to add it to the next available space.",
  },
  {
    id: "starter-blank", target: at("starter-beat-0"), placement: "bottom", pad: 6, title: "Blank Scene",
    body: "The most versatile card in Plotvane. Most writers use it as their primary card, getting ideas down fast. You can build an entire novel in blank cards and add technique data later, or never.",
  },
  {
    id: "starter-timecraft", target: at("starter-beat-1"), placement: "bottom", pad: 6, title: "TimeCraft",
    body: "A structural beat for controlling time. Use it to mark a flashback, flash-forward, time skip, or any moment where the narrative steps outside the present moment of the story.",
  },
  {
    id: "starter-pov", target: at("starter-beat-2"), placement: "bottom", pad: 6, title: "POV Shift",
    body: "Marks a deliberate change of perspective or narrator. Useful when you need to map whose head the reader is in at each point across the arc.",
  },
  {
    id: "starter-monologue", target: at("starter-beat-3"), placement: "bottom", pad: 6, title: "Monologue",
    body: "A beat built around a single character voice, whether an interior monologue, a speech, or a letter. Use it to track where your character gets to speak directly to the reader.",
  },
  {
    id: "starter-dialogue", target: at("starter-beat-4"), placement: "bottom", pad: 6, title: "Dialogue Scene",
    body: "A scene whose core action is a conversation. Tagging dialogue scenes separately helps you see where the story breathes versus moves.",
  },
  {
    id: "starter-photo", target: at("starter-beat-5"), placement: "bottom", pad: 6, title: "Photo Card",
    body: "Attach a reference image to a scene slot. Use it for location mood boards, character references, or visual tone guides that anchor the writing.",
  },
  {
    id: "starter-notes", target: at("starter-beat-6"), placement: "bottom", pad: 6, title: "Research and Notes",
    body: "A linked note card that sits in the arc without being a scene. Drop research, to-do items, or structural reminders into a slot without them counting as a beat.",
  },
  {
    id: "scene-cards", target: at("in-track-grid"), placement: "top", title: "Technique Cards",
    body: "These cards carry structural data like pacing, cognitive load, and lens type. These power the waveform analysis at the top of the Planner. This panel shows collections of Technique Cards for those that want to build scenes in technical beats.",
  },
  {
    id: "scene-notes", target: at("scene-note"), placement: "right", scrollToTop: true, title: "Scene Notes",
    body: "The text area on each card is your writing space for that scene. Add a beat synopsis, key moments, unresolved questions, or anything the scene needs. Click the expand icon to open the full writing window.",
  },
  {
    id: "scene-status", target: at("scene-status"), placement: "right", pad: 8, title: "Scene Status",
    body: "Click the status to cycle through Draft, In Progress, Done, and Revising. Read the progress of your whole arc at a glance without expanding anything.",
  },
  {
    id: "waveform", target: at("waveform-chart"), placement: "bottom", pad: 6, title: "The Story Waveform",
    body: "The waveform charts three signals across your story. Speed tracks pacing. Demand tracks the concentration and mental effort required from the reader. Tension tracks the level of drama and conflict. Together they reveal the rhythm of the story, showing peaks, flat spots, and imbalances before you write a word.",
  },
  {
    id: "waveform-toggle", target: at("waveform-toggle"), placement: "bottom", pad: 8, title: "Show and Hide the Waveform",
    body: "Toggle the waveform strip on or off. This gives you more space to focus on the cards themselves rather than the analysis.",
  },
  {
    id: "view-controls", target: at("view-controls"), placement: "bottom", title: "Three Ways to View Your Story",
    body: "Develop is the default arc view and best for building your story. Chapters groups scenes under named chapter headings and is best for reviewing the order of your story. Manuscript allows you to see your story in the flow of a manuscript.",
  },
  {
    id: "chapter-mode", target: at("view-controls"), placement: "bottom", title: "Chapters",
    body: "The Glass Key has six chapters spread across three acts. Chapters are a finer-grained layer than acts, letting you organise scenes into named narrative groups that you can rearrange, label, and color independently from the act structure.",
  },
  {
    id: "document-mode", target: at("view-controls"), placement: "bottom", title: "Manuscript",
    body: "Manuscript stitches all your scene notes together into a single scrollable view, chapter by chapter. Use it to read your planning notes as a continuous narrative, or to spot where the prose momentum drops.",
  },
  {
    id: "compact-view", target: at("btn-compact"), placement: "bottom", title: "Compact and Full View",
    body: "Compact mode shrinks every card to a minimal tile so you can see the entire arc at once. Full mode restores the card height with the note area visible. Useful for getting a high-level structural read without scrolling.",
  },
  {
    id: "panel-icons", target: at("panel-icons"), placement: "bottom", pad: 12, title: "Analysis Panels",
    body: "The icon row opens the analytical panels for your story. Each panel is a different lens on the same project: characters, locations, plants and payoffs, story questions, the Character Motivation Matrix, notes, word count, and the sprint timer.",
  },
  {
    id: "char-engine", target: at("btn-char-engine"), placement: "bottom", title: "The Character Engine",
    body: "The Character Engine is your hub for character. A quick sidebar to add characters, build their personalities based on their wants and needs, add their photo and view all the scenes they feature in.",
  },
  {
    id: "loc-engine", target: at("btn-loc-engine"), placement: "bottom", title: "The Location Engine",
    body: "Add all the valuable detail to your locations. Photos, atmosphere, history and connection to the characters are all tracked so that locations become active and alive in your project.",
  },
  {
    id: "plants", target: at("btn-plants"), placement: "bottom", title: "Plants and Payoffs",
    body: "Track everything you plant across your story and where it pays off. Each plant shows the chain of scenes it appears in and helps you tie up loose ends.",
  },
  {
    id: "story-questions", target: at("btn-story-questions"), placement: "bottom", title: "Story Questions",
    body: "Map what questions drive your reader's curiosity across your story. Track which scenes keep each question alive, and when and where each question gets answered.",
  },
  {
    id: "cmm", target: at("btn-cmm"), placement: "bottom", title: "Character Motivation Matrix",
    body: "The CMM maps how your characters relate to each other at the level of psychology, not just plot. Mark where motivations clash, mirror, complement, or trigger one another, then use those relationships to generate specific scene beats.",
  },
  {
    id: "active-track", target: at("track-lane-title"), placement: "top", pad: 10, title: "The Active Track",
    body: "The track title sits below the scene cards and labels the current narrative track. Click it to make that track the active one. Each track maintains its own independent arc structure and waveform.",
  },
  {
    id: "multiple-threads", target: at("board-btn"), placement: "bottom", title: "Multiple Boards",
    body: "Adding additional boards allows you to run parallel storylines, plan multiple books in a series, or explore different structural approaches to the same story, each on its own board.",
  },
  {
    id: "add-track", target: at("btn-add-track"), placement: "bottom", pad: 8, title: "Adding new Tracks",
    body: "Tracks allow you to run multiple lanes within a board. Multi track setups allow you to organise your story in many ways such as an individual character POV per track, or run separate acts per track. You decide.",
  },
  {
    id: "probe-search", target: at("btn-probe"), placement: "bottom", title: "Probe Search",
    body: "Probe searches every scene on every board at once, by title, notes, characters, location, colour, and more. Use it to find anything lost or hidden away anywhere in the project, and jump directly to that card from the results.",
  },
  {
    id: "sprint-timer", target: at("btn-sprint"), placement: "bottom", title: "Pomodoro Sprint Timer",
    body: "The sprint timer runs timed writing sessions directly inside Plotvane. Set a target word count and a duration, start the clock, and track words written in that session. Results are recorded against the scene you are working on.",
  },
  {
    id: "word-count", target: at("btn-wordcount"), placement: "bottom", title: "Advanced Word Count",
    body: "The word count panel tracks totals across every scene on the active board. It separates writing words from research notes so only your actual prose counts toward your project goal. Set a word target and watch it update as you write.",
  },
  {
    id: "story-notes", target: at("btn-notes"), placement: "bottom", title: "Story Notes",
    body: "Advanced note-taking linked directly to your project. Colour-code notes, tag them to characters or themes, and pin them to specific cards. Use it to stay on top of all your planning without losing anything in a separate document.",
  },
  {
    id: "templates", target: at("btn-templates"), placement: "bottom", title: "Story Templates",
    body: "The template library holds every structural template you need to get started: three-act arcs, beat sheets, the five-act pyramid, the story circle, the four-part Kishōtenketsu, and genre starter packs for mystery, romance, thriller and more. Apply one to your arc, or keep it open as a reference beside your own structure.",
  },
  {
    id: "dashboard", target: at("btn-dash"), placement: "bottom", title: "The Global Dashboard",
    body: "Track your Characters, Locations, Story Questions, Plot Plants and Pay-offs, and Word Counts all from one convenient dashboard window that you can place on a second monitor and run alongside your planner window.",
  },
  {
    id: "done", placement: "center", title: "That's the tour",
    body: "The Glass Key stays loaded so you can explore every panel and read the scene notes freely. When you are ready to start your own project, go to File and choose New Project.",
  },
];
