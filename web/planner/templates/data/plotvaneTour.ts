// The tour example: "The Glass Key", a short noir mystery on two boards. Iris
// Quell, a private investigator, is hired by a widow to find a stolen glass
// key; the key opens more than a deposit box. The second board follows her
// old partner Felix, who stole it. Everything here is catalogue data.

import type { StoryExample } from "../../projects/boards";

const glassKey = "demo-glass-key";
const felix = "demo-felix-thread";
const rainyWeek = "zone-1700000000000";
const nightOfTheFire = "zone-1700000000010";

const none = (n: number) => Array.from({ length: n }, () => null);

export const plotvaneTour: StoryExample = {
  title: "Plotvane Tour",
  medium: "Books",
  description:
    "A short noir mystery in two tracks: the investigator's case on one board and the thief's side of it on another, with characters, places, story questions, plants and payoffs, a matrix and a character map to explore.",
  planners: [
    {
      id: glassKey,
      name: "The Glass Key",
      slotIds: [-1, -1, -1, -1, -1, -1],
      chapterTitles: ["Track 1", null, null, null, null, null],
      actMarkers: [2, 4],
      actLabels: ["Act I — The Body", "Act II — The City", "Act III — The Truth"],
      actZones: ["Act I — The Body", "Act II — The City", "Act III — The Truth"],
      slotActTags: [
        "Act I — The Body", "Act I — The Body", "Act II — The City", "Act II — The City", "Act III — The Truth", "Act III — The Truth",
      ],
      titles: [
        "The Body in the Glasshouse", "The Client's Story", "Pawnshop on Wren Street", "The Harbour Ledger",
        "Confrontation at the Observatory", "What the Key Opened",
      ],
      notes: [
        "Rain on the roof of the Lasko glasshouse. Iris Quell is called before the police, which tells her the family wants something kept quiet. Augustin Lasko lies among the orchids, a cut on his palm and an empty velvet box beside him. Whatever he was holding was made of glass: there are no fingerprints on the box, only a ring of fine dust. Iris pockets the dust in an envelope and says nothing to Sergeant Brandt when he arrives.",
        "Vera Lasko receives Iris in a room that is too warm. She wants the key found, not her husband's killer. The key is an heirloom, she says, cut from one piece of glass by her grandfather, and it opens a deposit box at the Harbour Trust. She lies twice: about when she last saw Augustin, and about who else knew the key existed. Iris takes the job because the second lie is interesting.",
        "Wren Street at dusk. The pawnbroker Mr. Oduya has been offered a glass key that morning and turned the seller away because the man's hands shook. The description fits Felix Marr, Iris's old partner, down to the burnt cuff. Iris leaves her card and a warning; Oduya keeps the card and ignores the warning.",
        "The Harbour Trust keeps two ledgers, and the clerk only admits to one. In the second, Augustin's box was visited three days before his death by a woman who signed as V. Lasko in a hand that is not Vera's. Brandt catches Iris leaving with the page folded in her coat and lets her go, which worries her more than an arrest would.",
        "The old observatory above the city, closed for twenty years. Felix is waiting with the key in his fist and a story about being paid to steal it by the man he found dead. Vera arrives with Brandt, and for one long minute everyone in the dome knows a different half of the truth. The key breaks when Felix falls; Iris catches the bow, and the blade is still whole.",
        "The box holds no money. It holds Augustin's account of the fire at the Lasko bottling works, the fire Vera's father set, and the names of the men who were paid to stay quiet; Brandt's name is the last on the list. Iris gives the account to the one reporter in the city Brandt cannot frighten and keeps the glass bow on her desk, a reminder that the clean-looking things cut deepest.",
      ],
      statuses: ["Done", "Done", "In Progress", "In Progress", "Draft", "Draft"],
      sceneChars: [["Iris Quell", "Owen Brandt"], ["Iris Quell", "Vera Lasko"], ["Iris Quell"], ["Iris Quell", "Owen Brandt"], ["Iris Quell", "Felix Marr", "Vera Lasko", "Owen Brandt"], ["Iris Quell"]],
      slotLocations: ["The Lasko Glasshouse", "The Lasko Glasshouse", null, "The Harbour Trust", "The Old Observatory", "The Harbour Trust"],
      slotChapterTags: ["1. The Glasshouse", "2. The Client", "3. Wren Street", "4. The Harbour", "5. The Observatory", "6. The Vault"],
      chapterOrder: ["1. The Glasshouse", "2. The Client", "3. Wren Street", "4. The Harbour", "5. The Observatory", "6. The Vault"],
      slotStacks: [[-4, -1], [-7, -5], [-1, -6], [-1], [-7, -1], [-1]],
      stackTitles: [
        ["Brandt takes the scene", "The dust in the envelope"],
        ["Vera's version", "The grandfather's key"],
        ["Oduya remembers the hands", "Iris talks to the empty street"],
        ["The second ledger"],
        ["Three stories in the dome", "The key breaks"],
        ["The reporter's door"],
      ],
      stackNotes: [
        [
          "Told from Brandt's side for one page: he has seen the velvet box before, and he is relieved it is empty. The reader knows it; Iris does not.",
          "Iris at her desk at three in the morning, tipping the dust onto black card. It catches the lamp like frost. Glass, then, and cut recently.",
        ],
        [
          "Vera talks and Iris counts the pauses. Every answer comes a beat too late, except the one about the deposit box, which comes too soon.",
          "A flashback to 1931: Vera's grandfather cutting the key from a single block of glass for a box that held his only honest ledger.",
        ],
        [
          "Oduya's memory is exact about hands and hopeless about faces. He describes a burnt cuff, a tremor and a wedding ring worn on the wrong hand.",
          "Iris, alone under the awning, says aloud what she will not say to anyone: that she still owes Felix for the night at the bottling works.",
        ],
        ["The clerk slides the second ledger across when Iris mentions his brother's debts. One signature, three days before the death, in a stranger's hand."],
        [
          "Felix says Augustin paid him; Vera says Felix is lying; Brandt says nothing and keeps his hand in his coat. Each speech reveals what the speaker fears.",
          "The key slips, Felix falls against the rail, and the glass snaps at the bow. The blade survives: it will still open the box.",
        ],
        ["Iris climbs four flights to the one reporter Brandt has never managed to scare, and leaves the account on the mat."],
      ],
      stackStatuses: [["Done", "Done"], ["Done", "In Progress"], ["In Progress", "Draft"], ["In Progress"], ["Draft", "Draft"], ["Draft"]],
      stackChars: [[["Owen Brandt"], ["Iris Quell"]], [["Vera Lasko", "Iris Quell"], ["Vera Lasko"]], [["Iris Quell"], ["Iris Quell"]], [["Iris Quell"]], [["Felix Marr", "Vera Lasko", "Owen Brandt"], ["Felix Marr", "Iris Quell"]], [["Iris Quell"]]],
      slotDates: [rainyWeek, rainyWeek, rainyWeek, rainyWeek, rainyWeek, rainyWeek],
      guideCurve: [0.3, 0.4, 0.55, 0.7, 0.95, 0.5],
    },
    {
      id: felix,
      name: "Felix's Thread",
      slotIds: [-1, -1, -1, -1, -1, -1],
      chapterTitles: ["Track 1", null, null, null, null, null],
      actMarkers: [3],
      actLabels: ["Before the Call", "After the Call"],
      actZones: ["Before the Call", "After the Call"],
      slotActTags: ["Before the Call", "Before the Call", "Before the Call", "After the Call", "After the Call", "After the Call"],
      titles: ["The Bottling Works Fire", "A Fence with Clean Hands", "Augustin's Offer", "The Glasshouse at Midnight", "Nobody Buys Glass", "The Observatory"],
      notes: [
        "Ten years earlier. Felix and Iris, still partners, are paid to watch the Lasko bottling works for one night. The works burn. Felix pulls Iris out through a window and loses the skin of his wrist doing it; neither of them ever says who paid for the watch.",
        "Felix now sells other people's property and tells himself he never touches it. His rooms over the laundry are full of things he is keeping for someone. He has not had a drink in two years and counts the days on the back of a door.",
        "Augustin Lasko finds Felix and offers him a great deal of money to take a glass key from his own house, so that it can be said to be stolen. Felix hears the fear under the offer and says yes anyway.",
        "Felix lets himself into the glasshouse at midnight and finds Augustin already dead among the orchids. He takes the key because he was paid to, and leaves the velvet box because his hands are shaking too much to close it.",
        "No one will buy the key. Oduya sends him away, and the only other buyer he knows works for Brandt. Felix understands that the key is not worth money; it is worth somebody's silence.",
        "Felix climbs to the observatory to sell the key back to the only person who will pay the truth for it, and sends a note to Iris so that someone will know where he went.",
      ],
      statuses: ["Done", "Done", "In Progress", "In Progress", "Draft", "Draft"],
      sceneChars: [["Felix Marr", "Iris Quell"], ["Felix Marr"], ["Felix Marr"], ["Felix Marr"], ["Felix Marr"], ["Felix Marr", "Iris Quell"]],
      slotLocations: [null, null, "The Lasko Glasshouse", "The Lasko Glasshouse", null, "The Old Observatory"],
      slotStacks: none(6),
      stackTitles: none(6),
      stackNotes: none(6),
      stackStatuses: none(6),
      slotDates: [nightOfTheFire, null, rainyWeek, rainyWeek, rainyWeek, rainyWeek],
      guideCurve: [0.6, 0.2, 0.4, 0.7, 0.55, 0.9],
    },
  ],
  charProfiles: {
    "Iris Quell": [
      { id: "1700000000001-iq1", type: "what", text: "To find the key before anyone else decides what it is worth." },
      { id: "1700000000002-iq2", type: "need", text: "To stop paying off a debt to Felix that he never asked her to pay." },
      { id: "1700000000003-iq3", type: "fear", text: "That she was paid, that night at the works, to look the other way." },
      { id: "1700000000004-iq4", type: "lie", text: "Clean hands are the same thing as an honest life." },
    ],
    "Vera Lasko": [
      { id: "1700000000005-vl1", type: "what", text: "The key back, and the deposit box left closed." },
      { id: "1700000000006-vl2", type: "ghosts", text: "Her father set the bottling works fire; she has always known." },
      { id: "1700000000007-vl3", type: "strategy", text: "Tell every listener the part of the truth that keeps them loyal." },
    ],
    "Felix Marr": [
      { id: "1700000000008-fm1", type: "what", text: "One clean sale, and then out of the city." },
      { id: "1700000000009-fm2", type: "need", text: "To be believed by Iris once more." },
      { id: "1700000000010-fm3", type: "stakes", text: "If the key is sold to Brandt's buyer, Felix is the man who killed Augustin." },
    ],
    "Owen Brandt": [
      { id: "1700000000011-ob1", type: "what", text: "Keep the ledger in the box and the box in the dark." },
      { id: "1700000000012-ob2", type: "fear", text: "His name on the last page of Augustin's account." },
    ],
  },
  charBios: {
    "Iris Quell": { age: "38", gender: "Female", pronouns: "she/her", occupation: "Private investigator", "marital-status": "Single" },
    "Vera Lasko": { age: "45", gender: "Female", pronouns: "she/her", occupation: "Heir to the Lasko bottling fortune", "marital-status": "Widowed" },
    "Felix Marr": { age: "41", gender: "Male", pronouns: "he/him", occupation: "Fence", "marital-status": "Divorced" },
    "Owen Brandt": { age: "52", gender: "Male", pronouns: "he/him", occupation: "Detective sergeant", "marital-status": "Married" },
  },
  charFacts: {
    "Iris Quell": [{ id: "1700000000013-f1", cat: "habits", text: "Keeps evidence in numbered envelopes in a biscuit tin." }],
    "Felix Marr": [{ id: "1700000000014-f2", cat: "health", text: "Burn scars on the right wrist from the bottling works fire." }],
    "Vera Lasko": [{ id: "1700000000015-f3", cat: "secrets", text: "Visited the deposit box herself, under another woman's signature." }],
    "Owen Brandt": [{ id: "1700000000016-f4", cat: "relationships", text: "Was paid by Vera's father in the year of the fire." }],
  },
  charBackstory: {
    "Iris Quell": [{ id: "1700000000017-b1", cat: "turning-point", text: "Pulled from the burning works by Felix; left the partnership a month later." }],
    "Felix Marr": [{ id: "1700000000018-b2", cat: "formative-event", text: "Took the watch job at the works for money he never saw." }],
    "Vera Lasko": [{ id: "1700000000019-b3", cat: "family", text: "Raised in the house the bottling money built, by a father who never spoke of the fire." }],
    "Owen Brandt": [{ id: "1700000000020-b4", cat: "obligations", text: "Twenty years of small favours owed to the Lasko family." }],
  },
  locationProfiles: {
    "The Lasko Glasshouse": {
      notes: "A Victorian glasshouse behind the Lasko villa, kept at summer heat all year for the orchids.",
      entries: [
        { id: "1700000000021-l1", field: "atmosphere", text: "Wet heat, dripping panes, the smell of bark and lamp oil." },
        { id: "1700000000022-l2", field: "power", text: "Vera decides who enters; the gardener has the only other key." },
      ],
    },
    "The Harbour Trust": {
      notes: "An old bank on the quay whose deposit boxes outlive the families that rent them.",
      entries: [{ id: "1700000000023-l3", field: "rules", text: "No box is opened without its key; no ledger admits to a second ledger." }],
    },
    "The Old Observatory": {
      notes: "A domed observatory on the hill, closed for twenty years, its telescope sold for scrap.",
      entries: [{ id: "1700000000024-l4", field: "imposes", text: "One staircase up, one way out: whoever climbs it means to settle something." }],
    },
  },
  storyQuestions: [
    {
      id: "sq-1700000000100-glass", text: "Who killed Augustin Lasko?", type: "central", status: "answered", notes: "",
      raisedAt: 0, stages: [3], answeredAt: 5, charNames: ["Iris Quell"], plannerIds: [glassKey],
    },
    {
      id: "sq-1700000000101-felix", text: "Can Iris trust Felix again?", type: "character", status: "open", notes: "",
      raisedAt: 2, stages: [4], answeredAt: null, charNames: ["Iris Quell", "Felix Marr"], plannerIds: [glassKey],
    },
    {
      id: "sq-1700000000102-vera", text: "What is Vera hiding about the deposit box?", type: "subplot", status: "answered", notes: "",
      raisedAt: 1, stages: [3], answeredAt: 5, charNames: ["Vera Lasko"], plannerIds: [glassKey],
    },
  ],
  plantPayoffs: [
    {
      id: "pp-1700000000200-dust", name: "The glass dust", type: "object", status: "paid-off", notes: "",
      plantedAt: 0, appearances: [], payoffAt: 4, charNames: ["Iris Quell"], plannerIds: [glassKey],
    },
    {
      id: "pp-1700000000201-cuff", name: "Felix's burnt cuff", type: "character", status: "paid-off", notes: "",
      plantedAt: 2, appearances: [], payoffAt: 4, charNames: ["Felix Marr"], plannerIds: [glassKey],
    },
    {
      id: "pp-1700000000202-ledger", name: "The second ledger", type: "information", status: "paid-off", notes: "",
      plantedAt: 3, appearances: [], payoffAt: 5, charNames: ["Owen Brandt"], plannerIds: [glassKey],
    },
  ],
  knowledgeItems: [
    {
      id: "kn-1700000000300-brandt", name: "Brandt has seen the velvet box before", type: "reveal", status: "resolved", notes: "",
      raisedAt: 0, stages: [], resolvedAt: 5, plannerIds: [glassKey],
    },
    {
      id: "kn-1700000000301-lie", name: "Vera lies about when she last saw Augustin", type: "misdirection", status: "resolved", notes: "",
      raisedAt: 1, stages: [3], resolvedAt: 4, plannerIds: [glassKey],
    },
    {
      id: "kn-1700000000302-seller", name: "The seller at the pawnshop was Felix", type: "realisation", status: "resolved", notes: "",
      raisedAt: 2, stages: [], resolvedAt: 4, plannerIds: [glassKey],
    },
    {
      id: "kn-1700000000303-fire", name: "Vera's father set the bottling works fire", type: "confession", status: "resolved", notes: "",
      raisedAt: 5, stages: [], resolvedAt: 5, plannerIds: [glassKey],
    },
    {
      id: "kn-1700000000304-paid", name: "Augustin paid Felix to steal his own key", type: "reveal", status: "resolved", notes: "",
      raisedAt: 2, stages: [], resolvedAt: 3, plannerIds: [felix],
    },
  ],
  cmmState: {
    groups: [
      { id: "grp-1700000000400", name: "The Lasko household", chars: ["Vera Lasko", "Owen Brandt"] },
      { id: "grp-1700000000401", name: "Old partners", chars: ["Iris Quell", "Felix Marr"] },
    ],
    links: [
      {
        id: "link-1700000000500", groupId: "grp-1700000000401", linkType: "mirror", name: "Debts nobody named", notes: "", isWritten: true,
        entries: [
          { char: "Iris Quell", type: "need", entryId: "1700000000002-iq2" },
          { char: "Felix Marr", type: "need", entryId: "1700000000009-fm2" },
        ],
      },
      {
        id: "link-1700000000501", groupId: "grp-1700000000400", linkType: "clash", name: "The box stays shut", notes: "", isWritten: false,
        entries: [
          { char: "Vera Lasko", type: "what", entryId: "1700000000005-vl1" },
          { char: "Owen Brandt", type: "fear", entryId: "1700000000012-ob2" },
        ],
      },
    ],
  },
  charRelTree: {
    relationships: [
      { id: "rel-1700000000600", chars: ["Iris Quell", "Felix Marr"], label: "Former partners", type: "professional" },
      { id: "rel-1700000000601", chars: ["Iris Quell", "Vera Lasko"], label: "Client", type: "professional" },
      { id: "rel-1700000000602", chars: ["Owen Brandt", "Vera Lasko"], label: "Kept by the family", type: "antagonistic" },
    ],
    charTitles: { "Iris Quell": "The investigator", "Felix Marr": "The thief", "Vera Lasko": "The client", "Owen Brandt": "The sergeant" },
    nodePositions: { "Iris Quell": { x: 300, y: 200 }, "Felix Marr": { x: 120, y: 320 }, "Vera Lasko": { x: 480, y: 320 }, "Owen Brandt": { x: 480, y: 80 } },
    clusters: [],
  },
  storyDateZones: [
    { id: nightOfTheFire, name: "The night of the fire", color: "#ef4444", sortKey: 10 },
    { id: rainyWeek, name: "The rainy week", color: "#6366f1", sortKey: 20 },
  ],
};
