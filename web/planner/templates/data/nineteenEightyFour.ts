// The 1984 example: an analysis of the novel's structure. One board follows
// Winston's rebellion and defeat in the novel's three parts; the other takes
// apart the machinery of the Party. The notes are this program's own
// analysis and quote no more than a few words of the novel.

import { SERVICE_BASE } from "../../../platform/serviceBase";
import type { StoryExample } from "../../projects/boards";
import { boardFromActs } from "./boardFromActs";

const winston = "demo-1984-winston";
const party = "demo-1984-party";

const april = "zone-1700000300001";
const affair = "zone-1700000300002";
const hateWeek = "zone-1700000300003";
const ministry = "zone-1700000300004";

const Wi = "Winston Smith";
const J = "Julia";
const O = "O'Brien";
const C = "Mr Charrington";
const Pa = "Parsons";

/** A placeholder photo of the place from the service, or none when the build has no service. */
const photo = (slug: string) => (SERVICE_BASE ? `${SERVICE_BASE}/seed/${slug}/800/400` : undefined);

const winstonBoard = boardFromActs(winston, "Winston Smith — The Last Heretic", [
  {
    label: "Part One — The Watched Man",
    scenes: [
      {
        title: "The Diary", chars: [Wi, O], place: "Victory Mansions", date: april, guide: 0.5,
        note: "A cold April afternoon; Winston climbs to his flat under the poster of the watching face. Out of sight of the telescreen, in an alcove, he opens a diary bought in a junk shop, an act that is not illegal only because there are no longer laws. Writing, he recalls the morning's Two Minutes Hate, the glance he believes O'Brien gave him, and the dark-haired girl he fears is a spy. His hand writes the forbidden slogan over and over.",
        beat: "The inciting act is private and small: a pen on paper. It works when the reader feels how large the risk is in a world that has made thought itself a crime.",
        stack: [
          { title: "The alcove", note: "The flat's odd layout gives Winston one blind spot: the whole rebellion begins in a corner the telescreen cannot see.", chars: [Wi] },
          { title: "The Hate", note: "Collective rage directed at an enemy's face; Winston's hatred slides off the screen and onto the Party, and he cannot stop it.", chars: [Wi, O] },
        ],
      },
      {
        title: "The Children Next Door", chars: [Wi, Pa], place: "Victory Mansions", date: april, guide: 0.6,
        note: "Mrs Parsons asks Winston to clear her sink. Her children, in the uniform of the Spies, play at executing him as a traitor and rage that they missed a hanging. Back at his desk Winston remembers a dream in which O'Brien's voice promised they would meet where there is no darkness, and writes to a future or a past where thought is free.",
        beat: "The world's rules shown in a domestic scene: the family has become an arm of the state. It works when the horror arrives through comedy.",
        stack: [
          { title: "The little Spies", note: "Children who will denounce their parents: the Party's reach made concrete and ordinary.", chars: [Wi] },
          { title: "The dream voice", note: "A promise heard in sleep; the reader, like Winston, takes it as hope.", chars: [Wi, O] },
        ],
      },
      {
        title: "Memory and the Physical Jerks", chars: [Wi], place: "Victory Mansions", date: april, guide: 0.55,
        note: "Winston dreams of his mother and sister sinking away from him, and of a green landscape he calls the Golden Country. Woken for the morning exercises, he tries to remember when the war began and with whom; the Party's enemy has changed, and every record says it has always been the same. He grasps the method: control the past and you control the future.",
        beat: "The stakes are set inside the protagonist's mind: memory against the official record. It works when the reader begins doubting the world's facts alongside him.",
        stack: [
          { title: "The sinking mother", note: "Guilt he cannot yet explain; the novel will return to it in Part Two.", chars: [Wi] },
          { title: "The shifting war", note: "Alliances rewritten overnight: the first statement of the novel's theory of power.", chars: [Wi] },
        ],
      },
      {
        title: "The Ministry of Truth", chars: [Wi], place: "The Ministry of Truth", date: april, guide: 0.6,
        note: "Winston's work: rewriting old newspaper articles so that the Party's forecasts were always right, then dropping the originals into the memory hole. Asked to erase a disgraced official, he invents a dead war hero, Comrade Ogilvy, out of nothing, and the invention will become as true as anything else.",
        beat: "The protagonist is complicit in the system he hates. It works when his skill at the work is part of what makes it frightening.",
        stack: [
          { title: "The memory hole", note: "A chute with warm air and fire at the bottom: the past destroyed as routine office work.", chars: [Wi] },
          { title: "Comrade Ogilvy", note: "A man who never lived, given a whole heroic life in an afternoon.", chars: [Wi] },
        ],
      },
      {
        title: "Lunch with Syme", chars: [Wi, Pa], place: "The Ministry of Truth", date: april, guide: 0.5,
        note: "In the canteen Syme, a philologist compiling the Newspeak dictionary, explains with delight that the language is being cut down so that rebellious thought will become impossible. Winston knows Syme will vanish because he sees too clearly. Parsons bustles about Hate Week. The dark-haired girl is watching.",
        beat: "A minor character states the theme outright. It works when his enthusiasm is his doom, and the scene plants both his fate and the girl.",
        stack: [
          { title: "Newspeak", note: "A language that shrinks each year: the novel's image of thought controlled at its root.", chars: [Wi] },
          { title: "The girl watches", note: "Winston's fear of her sets up the reversal of the note she will pass him.", chars: [Wi] },
        ],
      },
      {
        title: "Katharine", chars: [Wi], place: "Victory Mansions", date: april, guide: 0.7,
        note: "Winston forces himself to write down a memory: a visit to a prostitute in the proles' quarter. It leads him to his marriage to Katharine, who believed every slogan and treated sex as a duty to the Party. The Party's real enemy, he understands, is desire that it does not control.",
        beat: "Backstory that explains the protagonist's hunger. It works when confession on the page costs him something.",
        stack: [
          { title: "The old woman under the paint", note: "Disgust and pity: Winston's want is not for sex but for something real.", chars: [Wi] },
          { title: "Our duty to the Party", note: "Katharine's phrase for love: desire turned into a civic task.", chars: [Wi] },
        ],
      },
      {
        title: "Hope in the Proles", chars: [Wi], place: "The Prole Quarter", date: april, guide: 0.45,
        note: "Winston writes that if there is hope it lies with the proles, who are the vast majority and are left alone. He remembers once holding proof, a photograph, that three confessed traitors had been elsewhere on the day of their supposed crime, and destroying it. He writes the novel's first statement of freedom: the right to say that two and two make four.",
        beat: "The protagonist names what he is fighting for. It works when the proof he once held is already gone.",
        stack: [
          { title: "The photograph", note: "Jones, Aaronson and Rutherford: evidence that lived in Winston's hands for seconds.", chars: [Wi] },
          { title: "Two and two", note: "Freedom reduced to a sum; Part Three will take exactly this from him.", chars: [Wi] },
        ],
      },
      {
        title: "The Junk Shop", chars: [Wi, C], place: "Mr Charrington's Shop", date: april, guide: 0.3,
        note: "Winston walks into the prole district, questions an old man in a pub about life before the Revolution and gets only fragments. He returns to the junk shop where he bought the diary; Mr Charrington, mild and old, sells him a glass paperweight with a piece of coral inside and shows him a room upstairs without a telescreen. On the way home he sees the dark-haired girl and is sure she is following him.",
        beat: "The end of Part One offers a refuge that is also a trap. It works when the reader wants the room as much as Winston does.",
        stack: [
          { title: "The coral paperweight", note: "A useless beautiful thing from the past: the novel's symbol of the private life.", chars: [Wi, C] },
          { title: "The room upstairs", note: "A bed, an old clock, a print of a church and no telescreen: the promise Part Two will keep and break.", chars: [Wi, C] },
        ],
      },
    ],
  },
  {
    label: "Part Two — The Rebellion",
    scenes: [
      {
        title: "The Note", chars: [Wi, J], place: "The Ministry of Truth", date: affair, guide: 0.3,
        note: "The dark-haired girl falls in the corridor; as Winston helps her up she slips him a scrap of paper that says she loves him. For days he cannot reach her without being seen; at last they arrange a meeting in Victory Square, where they speak without looking at each other while a convoy of prisoners passes.",
        beat: "The reversal that opens the second act: the feared enemy becomes the ally. It works when the risk of answering is as great as the desire.",
        stack: [
          { title: "Three words", note: "Winston had imagined killing her; the note turns fear to hope in one line.", chars: [Wi, J] },
          { title: "Victory Square", note: "A lovers' meeting arranged in a crowd, under the eyes of the state.", chars: [Wi, J] },
        ],
      },
      {
        title: "The Golden Country", chars: [Wi, J], place: "The Golden Country", date: affair, guide: 0.15,
        note: "They meet in a clearing in the country, far from the microphones. Julia is practical, funny and has had many lovers, all Party men; to Winston each confession is a blow against the Party. A thrush sings for no one. The meadow beyond is the landscape of his dreams.",
        beat: "The first taste of the new world. It works when pleasure is presented as political, and the place looks like a dream come true.",
        stack: [
          { title: "The thrush", note: "Song without a listener: beauty that serves nothing, which the Party cannot use.", chars: [Wi, J] },
          { title: "Corrupt to the bones", note: "Winston wants Julia to be rotten with desire; her appetite is his rebellion.", chars: [Wi, J] },
        ],
      },
      {
        title: "Julia's Rebellion", chars: [Wi, J], place: "The Golden Country", date: affair, guide: 0.4,
        note: "They meet again in a ruined belfry and then rarely. Julia works on the novel-writing machines, acts the model Party girl and breaks the rules only for herself; she has no interest in changing anything. Winston tells her of a walk with Katharine on a cliff edge and his wish to have pushed her.",
        beat: "The ally's arc differs from the hero's. It works when their two kinds of resistance, private and principled, are both sympathetic and both fragile.",
        stack: [
          { title: "Rebel from the waist down", note: "Julia's resistance is to enjoy herself and not be caught; she sleeps through his theories.", chars: [J] },
          { title: "The cliff edge", note: "A memory of violence Winston did not commit; guilt is his habit.", chars: [Wi] },
        ],
      },
      {
        title: "The Room Above the Shop", chars: [Wi, J, C], place: "Mr Charrington's Shop", date: affair, guide: 0.2,
        note: "Winston rents the room above Mr Charrington's shop. Julia brings real coffee, sugar and bread, and puts on make-up and a dress. They watch a prole woman singing as she hangs out washing. A rat appears, and Winston's terror is out of all proportion.",
        beat: "The sanctuary, and the flaw planted in it. It works when the happiest scene holds the seed of the worst.",
        stack: [
          { title: "Real coffee", note: "Inner Party goods: Julia's black market is the taste of the past.", chars: [J, Wi] },
          { title: "The rat", note: "Winston's one unbearable fear, shown in passing; Room 101 will use it.", chars: [Wi] },
        ],
      },
      {
        title: "Syme Vanishes", chars: [Wi, J, Pa], place: "The Ministry of Truth", date: hateWeek, guide: 0.5,
        note: "Syme does not come to work; his name is gone from the lists. Hate Week preparations fill the city. In the room Julia tells Winston she does not care whether the war is real and suspects the Party drops the rockets itself. Her indifference to doctrine is, he sees, its own kind of safety.",
        beat: "The world tightens while the lovers relax. It works when a minor character's disappearance is treated as normal by everyone except the hero.",
        stack: [
          { title: "An unperson", note: "Syme erased without a word; the Party's power shown by a gap in a list.", chars: [Wi] },
          { title: "Julia's shrug", note: "She believes nothing and is therefore unworried; Winston believes too much.", chars: [J, Wi] },
        ],
      },
      {
        title: "O'Brien Speaks", chars: [Wi, O], place: "The Ministry of Truth", date: hateWeek, guide: 0.3,
        note: "In a corridor O'Brien mentions Syme obliquely, by praising an unperson's idea, and invites Winston to his flat to see an advance copy of the new Newspeak dictionary. Winston understands it as the signal of the conspiracy he has dreamed of, and feels he has stepped toward his own grave.",
        beat: "The mentor's call. It works when the reader shares Winston's hope and his premonition at once.",
        stack: [
          { title: "The address", note: "O'Brien writes it down openly: a risk so casual it should be a warning.", chars: [O, Wi] },
          { title: "A step toward the grave", note: "Winston knows where this ends and goes anyway.", chars: [Wi] },
        ],
      },
      {
        title: "The Chocolate", chars: [Wi, J], place: "Mr Charrington's Shop", date: hateWeek, guide: 0.35,
        note: "Waking in the room, Winston remembers the last time he saw his mother: he snatched his starving sister's share of chocolate and ran, and when he returned they were gone. He tells Julia that the proles have stayed human because they hold on to private loyalties. They agree that confession is certain, but that betrayal of feeling is the one thing the Party cannot force.",
        beat: "The hero faces his wound and states his belief. It works when the belief is the very thing the last act will break.",
        stack: [
          { title: "The stolen share", note: "The guilt behind the sinking dream: Winston's first betrayal was of love.", chars: [Wi] },
          { title: "They cannot get inside you", note: "The lovers' vow; the novel sets it up to be broken.", chars: [Wi, J] },
        ],
      },
      {
        title: "O'Brien's Flat", chars: [Wi, J, O], place: "O'Brien's Flat", date: hateWeek, guide: 0.1,
        note: "O'Brien turns off his telescreen, a privilege of the Inner Party, and offers them wine. They declare themselves enemies of the Party; he questions them on what they would do for the Brotherhood, and they agree to murder, to sabotage and to throw acid in a child's face, but refuse to be separated. He promises them the forbidden book.",
        beat: "The false midpoint victory: the hero joins the rebellion. It works when the oath shows what the rebels are willing to become.",
        stack: [
          { title: "The telescreen off", note: "A switch Winston did not know existed: the Inner Party can be unwatched.", chars: [O] },
          { title: "The catechism", note: "The lovers agree to every crime but one; O'Brien notes the exception.", chars: [Wi, J, O] },
        ],
      },
      {
        title: "The Book and the Arrest", chars: [Wi, J, C], place: "Mr Charrington's Shop", date: hateWeek, guide: 0,
        note: "Mid-Hate Week the enemy changes and the speeches are rewritten as they are spoken. Winston receives the book and reads it aloud to Julia in the room: a lucid account of how the Party keeps itself in power through permanent war and doublethink. Before he reaches the reason why, a voice from behind the print on the wall repeats his words. The room is full of men in black; Mr Charrington, younger and sharper, is of the Thought Police. The paperweight is smashed.",
        beat: "The all-is-lost turn: the refuge was a trap from the start. It works when every clue planted in the room is paid off at once.",
        stack: [
          { title: "The how, not the why", note: "The book explains the method and breaks off before the motive: O'Brien will supply it.", chars: [Wi, J] },
          { title: "The hidden telescreen", note: "Behind the print of the church; Mr Charrington's mildness was a disguise.", chars: [C, Wi, J] },
        ],
      },
    ],
  },
  {
    label: "Part Three — The Cure",
    scenes: [
      {
        title: "The Cells", chars: [Wi, Pa, O], place: "The Ministry of Love", date: ministry, guide: 0.3,
        note: "A windowless cell where the light never goes out. Prisoners come and go: the poet Ampleforth, arrested for keeping a rhyme; Parsons, denounced by his daughter and proud of her; a starving man dragged off screaming. O'Brien enters, and Winston understands that he was never a rebel.",
        beat: "The hero's world shrinks to a single room. It works when the mentor's arrival is the final reversal of Part Two.",
        stack: [
          { title: "Parsons's pride", note: "The loyal fool arrested by his own child, still grateful to the Party.", chars: [Pa, Wi] },
          { title: "They got you too", note: "O'Brien's entrance answers a question Winston was afraid to ask.", chars: [O, Wi] },
        ],
      },
      {
        title: "Five Fingers", chars: [Wi, O], place: "The Ministry of Love", date: ministry, guide: 0,
        note: "Months of beatings and interrogation. Then O'Brien at the dial of a machine that causes pain, teaching Winston that reality exists only in the Party's collective mind. He holds up four fingers and asks how many; Winston must not only say five but see five. In the end, for a moment, he does.",
        beat: "The antagonist states his philosophy while enacting it. It works when the torturer is patient, rational and almost tender.",
        stack: [
          { title: "The dial", note: "Pain measured out like a lesson: O'Brien's calm is worse than rage.", chars: [O, Wi] },
          { title: "Four or five", note: "The sum from Part One made into the test of the whole book.", chars: [Wi, O] },
        ],
      },
      {
        title: "Power for Its Own Sake", chars: [Wi, O], place: "The Ministry of Love", date: ministry, guide: 0.1,
        note: "O'Brien gives the answer the book left out: the Party seeks power for its own sake, and power means making another suffer. Winston says the spirit of man will defeat them; O'Brien shows him his wasted body in a mirror. Winston still holds one thing: he has not betrayed Julia.",
        beat: "The villain's answer to the central question. It works when it removes the last comfort of meaning and leaves only the hero's love.",
        stack: [
          { title: "The motive", note: "Not wealth or luxury but power itself: the why the book never reached.", chars: [O] },
          { title: "The mirror", note: "Winston sees what has been done to him; he weeps, and O'Brien comforts him.", chars: [Wi, O] },
        ],
      },
      {
        title: "Learning to Love", chars: [Wi, O], place: "The Ministry of Love", date: ministry, guide: 0.4,
        note: "Moved to a better cell and fed, Winston practises thinking the Party's thoughts. Then, half asleep, he cries out Julia's name. He realises he has not been cured, only taught: he still hates Big Brother in his heart, and O'Brien knows it.",
        beat: "A false recovery before the last test. It works when the hero's one remaining loyalty slips out unbidden.",
        stack: [
          { title: "Crimestop", note: "Winston trains his mind to stop at the edge of a dangerous thought.", chars: [Wi] },
          { title: "Julia!", note: "The cry that betrays his inner self; Room 101 is the answer.", chars: [Wi] },
        ],
      },
      {
        title: "Room 101", chars: [Wi, O], place: "The Ministry of Love", date: ministry, guide: 0,
        note: "The room holds the worst thing in the world, which is different for everyone. For Winston it is a cage of starving rats fitted to his face. In the final instant he finds the only way out, which is to put another body between himself and the rats, and he begs them to do it to Julia.",
        beat: "The true climax: the hero's last value is destroyed by his own voice. It works because the fear was planted in the room above the shop.",
        stack: [
          { title: "The cage", note: "O'Brien explains the mechanism as a teacher explains an experiment.", chars: [O, Wi] },
          { title: "The betrayal", note: "Winston shouts for the punishment to go to Julia: the thing the lovers said could not be made to happen.", chars: [Wi] },
        ],
      },
      {
        title: "The Chestnut Tree", chars: [Wi, J], place: "The Chestnut Tree Café", date: ministry, guide: 0.9,
        note: "Released, Winston drinks gin at the café where broken men sit. He met Julia once in the park; each admitted betraying the other, and there was nothing left to say. A false memory of playing with his mother comes and he dismisses it. The telescreen announces a victory. He weeps with gratitude; the struggle is over, and he loves Big Brother.",
        beat: "The closing image inverts the opening: the diarist has become the loyal citizen. It works when the ending is quiet, total and without hope.",
        stack: [
          { title: "The meeting in the park", note: "Two people who no longer want each other; the cold is in their bodies.", chars: [Wi, J] },
          { title: "The victory", note: "Winston's inner surrender is timed to a public announcement he cannot check.", chars: [Wi] },
        ],
      },
    ],
  },
]);

const partyBoard = boardFromActs(party, "The Party's Architecture", [
  {
    label: "The Instruments",
    scenes: [
      {
        title: "The Telescreen", chars: [Wi], guide: 0.2,
        note: "A screen that both broadcasts and watches, and can never be turned off by an Outer Party member. Its real power is that no one knows when they are being watched, so everyone behaves as if always.",
        beat: "The world's rule made into an object. In a dystopia, give the reader one device that enforces the system in every scene.",
        stack: [
          { title: "Two-way", note: "The telescreen tells you the news and reports your face: information and surveillance in one.", chars: [Wi] },
          { title: "The alcove", note: "Its one blind spot starts the story; its hidden twin ends the rebellion.", chars: [Wi] },
        ],
      },
      {
        title: "Newspeak", chars: [Wi], guide: 0.4,
        note: "A language designed to grow smaller, so that unorthodox thought will have no words to be thought in. The appendix written in the past tense is the novel's one sign that the regime may not last.",
        beat: "Control of the mind through language. Show the system acting on the reader's own tools of thought.",
        stack: [
          { title: "Syme's delight", note: "The dictionary's maker loves his work for its beauty; the system uses intelligence against itself.", chars: [Wi] },
          { title: "The appendix", note: "A scholarly afterword describing Newspeak as a thing of the past: a structural hint beyond the ending.", chars: [] },
        ],
      },
      {
        title: "Doublethink", chars: [Wi, O], guide: 0.3,
        note: "Holding two contradictory beliefs at once and accepting both, while forgetting the act of forgetting. It is what lets the Party rewrite the past without its members feeling they lie.",
        beat: "The belief system that makes the rules bearable to those who keep them.",
        stack: [
          { title: "The shifting enemy", note: "The war changes sides in the middle of a speech; no one in the crowd remarks on it.", chars: [Wi] },
          { title: "O'Brien believes", note: "The torturer is sincere: doublethink at its most complete.", chars: [O] },
        ],
      },
    ],
  },
  {
    label: "The Ministries",
    scenes: [
      {
        title: "The Ministry of Truth", chars: [Wi], place: "The Ministry of Truth", guide: 0.5,
        note: "Where news, art and records are made and unmade. Winston's desk is one small cog; the memory hole is its exhaust.",
        beat: "The protagonist works inside the machine he opposes, which makes him both expert and accomplice.",
        stack: [
          { title: "Rectification", note: "Old forecasts corrected so the Party was always right.", chars: [Wi] },
          { title: "Prolefeed", note: "Songs and novels made by machine for the proles, to keep them content.", chars: [J] },
        ],
      },
      {
        title: "The Ministry of Love", chars: [Wi, O], place: "The Ministry of Love", guide: 0,
        note: "A windowless building where the light never goes out, responsible for law and order. Its aim is not confession but conversion.",
        beat: "The final arena: bring the story's conflict to the place built to end it.",
        stack: [
          { title: "No darkness", note: "The dream's promised meeting place was this building all along.", chars: [Wi, O] },
          { title: "Room 101", note: "The room tailored to each prisoner: the system knows you better than you do.", chars: [Wi] },
        ],
      },
      {
        title: "Permanent War", chars: [Wi], guide: 0.35,
        note: "A war that is never won or lost, waged to use up the products of industry and to keep the population poor, afraid and loyal. The enemy's name matters less than its permanence.",
        beat: "The external threat as an instrument of internal control.",
        stack: [
          { title: "The rocket bombs", note: "Julia suspects the Party fires them itself; the novel never says.", chars: [J] },
          { title: "Hate Week", note: "A festival of rage, reorganised mid-week when the enemy changes.", chars: [Wi, Pa] },
        ],
      },
    ],
  },
  {
    label: "The Society",
    scenes: [
      {
        title: "The Inner Party", chars: [O], guide: 0.1,
        note: "The small ruling class: wine, servants, and the right to turn off the telescreen. O'Brien speaks for it with the calm of a priest.",
        beat: "The antagonist's class: show its privileges through small details.",
        stack: [
          { title: "The switch", note: "The single privilege that tells Winston what power really means.", chars: [O] },
          { title: "Collective immortality", note: "The Party as a body that outlives each member; O'Brien's faith.", chars: [O] },
        ],
      },
      {
        title: "The Outer Party", chars: [Wi, J, Pa], guide: 0.5,
        note: "The watched class: clerks and functionaries like Winston, Julia and Parsons, who live most closely under surveillance and are punished most severely.",
        beat: "The protagonist's class: those with enough education to doubt and too little freedom to act.",
        stack: [
          { title: "Parsons", note: "The loyal enthusiast, who is arrested anyway.", chars: [Pa] },
          { title: "Julia's cover", note: "She wears the red sash of the Anti-Sex League as camouflage.", chars: [J] },
        ],
      },
      {
        title: "The Proles", chars: [Wi, C], place: "The Prole Quarter", guide: 0.7,
        note: "The majority, left to their pubs, lotteries and songs, watched little because they are thought harmless. Winston's hope rests on them; the novel lets the hope stand unanswered.",
        beat: "The unused force: the possibility the story raises and does not resolve.",
        stack: [
          { title: "The singing woman", note: "The woman at the washing line, whose song Winston and Julia hear as a kind of immortality.", chars: [Wi] },
          { title: "The old man in the pub", note: "Memory without meaning: the past survives in fragments no one can use.", chars: [Wi] },
        ],
      },
    ],
  },
]);

let entry = 0;
const id = (tag: string) => `${1700000300100 + entry++}-${tag}`;

export const nineteenEightyFour: StoryExample = {
  title: "1984",
  medium: "Books",
  description:
    "An analysis of the novel's structure: Winston's rebellion and defeat across its three parts, scene by scene with stacked beats, and a second board on the machinery of the Party. Shows how a dystopia plants each later horror in an earlier comfort.",
  planners: [winstonBoard, partyBoard],
  charProfiles: {
    [Wi]: [
      { id: id("w1"), type: "what", text: "To know the truth about the past, and to stay human." },
      { id: id("w2"), type: "fear", text: "Rats; and that he is alone in what he thinks." },
      { id: id("w3"), type: "lie", text: "They can make you confess, but they cannot get inside you." },
    ],
    [J]: [
      { id: id("j1"), type: "what", text: "Pleasure, and not to be caught." },
      { id: id("j2"), type: "strategy", text: "Break the small rules so that she can keep the large ones." },
    ],
    [O]: [
      { id: id("o1"), type: "what", text: "To convert Winston, not merely to punish him." },
      { id: id("o2"), type: "strategy", text: "Offer the heretic the conspiracy he dreams of, then take it apart." },
    ],
    [C]: [{ id: id("c1"), type: "strategy", text: "Play the harmless old dealer; let the lovers rent the room." }],
    [Pa]: [{ id: id("p1"), type: "what", text: "To be a good comrade, and to be seen as one." }],
  },
  charBios: {
    [Wi]: { age: "39", gender: "Male", pronouns: "he/him", occupation: "Clerk in the Records Department", "marital-status": "Separated" },
    [J]: { age: "26", gender: "Female", pronouns: "she/her", occupation: "Mechanic on the novel-writing machines", "marital-status": "Single" },
    [O]: { gender: "Male", pronouns: "he/him", occupation: "Member of the Inner Party" },
    [C]: { age: "Appears about 63", gender: "Male", pronouns: "he/him", occupation: "Junk-shop owner; of the Thought Police" },
    [Pa]: { age: "35", gender: "Male", pronouns: "he/him", occupation: "Clerk at the Ministry of Truth", "marital-status": "Married" },
  },
  charFacts: {
    [Wi]: [{ id: id("fw"), cat: "health", text: "Has a varicose ulcer above his right ankle." }],
    [J]: [{ id: id("fj"), cat: "secrets", text: "Has had many affairs, all with Party members." }],
    [O]: [{ id: id("fo"), cat: "habits", text: "Resettles his spectacles on his nose before speaking." }],
    [C]: [{ id: id("fc"), cat: "secrets", text: "His white hair is dyed; he is far younger than he seems." }],
    [Pa]: [{ id: id("fp"), cat: "relationships", text: "Denounced by his own daughter for what he said in his sleep." }],
  },
  charBackstory: {
    [Wi]: [{ id: id("bw"), cat: "childhood", text: "Stole his starving sister's chocolate; his mother and sister vanished soon after." }],
    [J]: [{ id: id("bj"), cat: "education", text: "Grew up entirely under the Party; remembers nothing before it." }],
    [O]: [{ id: id("bo"), cat: "obligations", text: "Has watched Winston for seven years." }],
    [C]: [{ id: id("bc"), cat: "formative-event", text: "Set up the shop and the room as bait for heretics." }],
    [Pa]: [{ id: id("bp"), cat: "expectations", text: "A leader in the Spies and the Youth League since boyhood." }],
  },
  locationProfiles: {
    "Victory Mansions": {
      notes: "A crumbling block of flats, smelling of boiled cabbage, with a poster on every landing.", photo: photo("victory-mansions"),
      entries: [{ id: id("lv"), field: "imposes", text: "Constant watching; the lift never works." }],
    },
    "The Ministry of Truth": {
      notes: "A white pyramid of terraces where the past is rewritten.", photo: photo("ministry-of-truth"),
      entries: [{ id: id("lt"), field: "purpose", text: "Where Winston's skill makes him an accomplice." }],
    },
    "The Prole Quarter": {
      notes: "Streets of bombed houses, pubs and markets where the Party seldom looks.", photo: photo("prole-quarter"),
      entries: [{ id: id("lq"), field: "allows", text: "A little freedom, because no one cares what happens there." }],
    },
    "Mr Charrington's Shop": {
      notes: "A junk shop with a room upstairs that seems to have no telescreen.", photo: photo("junk-shop"),
      entries: [{ id: id("lc"), field: "history", text: "A trap laid long before Winston first walked in." }],
    },
    "The Golden Country": {
      notes: "A meadow and a clearing in the countryside, like the landscape of Winston's dream.", photo: photo("golden-country"),
      entries: [{ id: id("lg"), field: "atmosphere", text: "Sun, bluebells, a thrush singing for no one." }],
    },
    "O'Brien's Flat": {
      notes: "A spacious Inner Party flat with soft carpets, a servant and wine.", photo: photo("inner-party-flat"),
      entries: [{ id: id("lo"), field: "power", text: "O'Brien's: he can switch off the telescreen." }],
    },
    "The Ministry of Love": {
      notes: "A windowless building where the light never goes out.", photo: photo("ministry-of-love"),
      entries: [{ id: id("ll"), field: "rules", text: "Everyone confesses; the aim is not confession but conversion." }],
    },
    "The Chestnut Tree Café": {
      notes: "A café where released prisoners sit alone with their gin.", photo: photo("chestnut-tree"),
      entries: [{ id: id("lf"), field: "outsiders", text: "The living; only the already finished sit here." }],
    },
  },
  storyQuestions: [
    { id: "sq-1700000300200-caught", text: "Will Winston be caught?", type: "central", status: "answered", notes: "", raisedAt: 0, stages: [8, 13], answeredAt: 16, charNames: [Wi], plannerIds: [winston] },
    { id: "sq-1700000300201-julia", text: "Is the dark-haired girl a spy?", type: "subplot", status: "answered", notes: "", raisedAt: 0, stages: [4], answeredAt: 8, charNames: [J], plannerIds: [winston] },
    { id: "sq-1700000300202-obrien", text: "Is O'Brien a rebel?", type: "central", status: "answered", notes: "", raisedAt: 0, stages: [13, 15], answeredAt: 17, charNames: [O], plannerIds: [winston] },
    { id: "sq-1700000300203-brotherhood", text: "Does the Brotherhood exist?", type: "subplot", status: "open", notes: "", raisedAt: 0, stages: [15], answeredAt: null, charNames: [O], plannerIds: [winston] },
    { id: "sq-1700000300204-past", text: "Can the past be known?", type: "theme", status: "answered", notes: "", raisedAt: 2, stages: [6, 7], answeredAt: 18, charNames: [Wi], plannerIds: [winston] },
    { id: "sq-1700000300205-proles", text: "Does hope lie with the proles?", type: "theme", status: "open", notes: "", raisedAt: 6, stages: [11], answeredAt: null, charNames: [Wi], plannerIds: [winston] },
    { id: "sq-1700000300206-why", text: "Why does the Party want power?", type: "theme", status: "answered", notes: "", raisedAt: 16, stages: [], answeredAt: 19, charNames: [O], plannerIds: [winston] },
    { id: "sq-1700000300207-betray", text: "Will Winston betray Julia?", type: "character", status: "answered", notes: "", raisedAt: 14, stages: [20], answeredAt: 21, charNames: [Wi, J], plannerIds: [winston] },
    { id: "sq-1700000300208-war", text: "Is the war real?", type: "theme", status: "open", notes: "", raisedAt: 2, stages: [], answeredAt: null, charNames: [J], plannerIds: [party] },
  ],
  plantPayoffs: [
    { id: "pp-1700000300300-paperweight", name: "The coral paperweight", type: "object", status: "paid-off", notes: "", plantedAt: 7, appearances: [11], payoffAt: 16, charNames: [Wi], plannerIds: [winston] },
    { id: "pp-1700000300301-rat", name: "Winston's terror of rats", type: "character", status: "paid-off", notes: "", plantedAt: 11, appearances: [], payoffAt: 21, charNames: [Wi], plannerIds: [winston] },
    { id: "pp-1700000300302-sum", name: "Two and two make four", type: "phrase", status: "paid-off", notes: "", plantedAt: 6, appearances: [], payoffAt: 18, charNames: [Wi, O], plannerIds: [winston] },
    { id: "pp-1700000300303-darkness", name: "The place with no darkness", type: "phrase", status: "paid-off", notes: "", plantedAt: 1, appearances: [13], payoffAt: 17, charNames: [O], plannerIds: [winston] },
    { id: "pp-1700000300304-print", name: "The print of the church", type: "object", status: "paid-off", notes: "", plantedAt: 7, appearances: [11], payoffAt: 16, charNames: [C], plannerIds: [winston] },
    { id: "pp-1700000300305-photo", name: "The photograph of the three traitors", type: "object", status: "paid-off", notes: "", plantedAt: 6, appearances: [], payoffAt: 18, charNames: [Wi], plannerIds: [winston] },
    { id: "pp-1700000300306-chocolate", name: "The stolen chocolate", type: "event", status: "paid-off", notes: "", plantedAt: 2, appearances: [], payoffAt: 14, charNames: [Wi], plannerIds: [winston] },
    { id: "pp-1700000300307-syme", name: "Syme sees too clearly", type: "character", status: "paid-off", notes: "", plantedAt: 4, appearances: [], payoffAt: 12, charNames: [Wi], plannerIds: [winston] },
    { id: "pp-1700000300308-parsons", name: "Parsons's children", type: "character", status: "paid-off", notes: "", plantedAt: 1, appearances: [], payoffAt: 17, charNames: [Pa], plannerIds: [winston] },
    { id: "pp-1700000300309-golden", name: "The Golden Country", type: "location", status: "paid-off", notes: "", plantedAt: 2, appearances: [], payoffAt: 9, charNames: [Wi, J], plannerIds: [winston] },
    { id: "pp-1700000300310-switch", name: "The telescreen can be switched off", type: "information", status: "paid-off", notes: "", plantedAt: 0, appearances: [], payoffAt: 0, charNames: [O], plannerIds: [party] },
    { id: "pp-1700000300311-chestnut", name: "The café of the broken men", type: "location", status: "paid-off", notes: "", plantedAt: 6, appearances: [], payoffAt: 22, charNames: [Wi], plannerIds: [winston] },
  ],
  knowledgeItems: [
    { id: "kn-1700000300400-charrington", name: "Mr Charrington is of the Thought Police", type: "reveal", status: "resolved", notes: "", raisedAt: 7, stages: [11], resolvedAt: 16, plannerIds: [winston] },
    { id: "kn-1700000300401-obrien", name: "O'Brien was never a rebel", type: "reveal", status: "resolved", notes: "", raisedAt: 13, stages: [15], resolvedAt: 17, plannerIds: [winston] },
    { id: "kn-1700000300402-julia", name: "Julia loves Winston; she is no spy", type: "correction", status: "resolved", notes: "", raisedAt: 4, stages: [], resolvedAt: 8, plannerIds: [winston] },
    { id: "kn-1700000300403-book", name: "The book was written by the Party", type: "reveal", status: "resolved", notes: "", raisedAt: 16, stages: [], resolvedAt: 19, plannerIds: [winston] },
    { id: "kn-1700000300404-telescreen", name: "A telescreen hides behind the print", type: "foreshadowing", status: "resolved", notes: "", raisedAt: 7, stages: [11], resolvedAt: 16, plannerIds: [winston] },
  ],
  charRelTree: {
    relationships: [
      { id: "rel-1700000300700", chars: [Wi, J], label: "Lovers", type: "romantic" },
      { id: "rel-1700000300701", chars: [Wi, O], label: "Interrogator and prisoner", type: "antagonistic" },
      { id: "rel-1700000300702", chars: [Wi, C], label: "Landlord and informer", type: "antagonistic" },
      { id: "rel-1700000300703", chars: [Wi, Pa], label: "Neighbours and colleagues", type: "professional" },
      { id: "rel-1700000300704", chars: [O, C], label: "Thought Police", type: "professional" },
    ],
    charTitles: { [Wi]: "The heretic", [J]: "The lover", [O]: "The inquisitor", [C]: "The informer", [Pa]: "The believer" },
    nodePositions: { [Wi]: { x: 300, y: 220 }, [J]: { x: 120, y: 320 }, [O]: { x: 480, y: 100 }, [C]: { x: 500, y: 320 }, [Pa]: { x: 140, y: 100 } },
    clusters: [],
  },
  storyDateZones: [
    { id: april, name: "April: the diary", color: "#64748b", sortKey: 10 },
    { id: affair, name: "Spring and summer: the affair", color: "#22c55e", sortKey: 20 },
    { id: hateWeek, name: "Hate Week", color: "#ef4444", sortKey: 30 },
    { id: ministry, name: "The Ministry and after", color: "#1e293b", sortKey: 40 },
  ],
};
