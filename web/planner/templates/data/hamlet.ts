// The Hamlet example: the play scene by scene on one board, its people and its
// places and themes on two more. The scene notes are this program's own
// summaries with a few short quotations of the public-domain text.

import type { StoryExample } from "../../projects/boards";
import { boardFromActs } from "./boardFromActs";

const play = "demo-hamlet";
const people = "demo-hamlet-characters";
const places = "demo-hamlet-locations";

const watch = "zone-1700000100001";
const mourning = "zone-1700000100002";
const players = "zone-1700000100003";
const exile = "zone-1700000100004";
const lastDay = "zone-1700000100005";

const H = "Hamlet";
const C = "Claudius";
const G = "Gertrude";
const P = "Polonius";
const O = "Ophelia";
const L = "Laertes";
const Ho = "Horatio";
const Gh = "The Ghost";

const playBoard = boardFromActs(play, "Hamlet", [
  {
    label: "Act I",
    scenes: [
      {
        title: "I.1 The Watch on the Battlements",
        note: "Midnight on the walls of Elsinore. Barnardo and Marcellus bring the sceptical scholar Horatio to see the figure that has walked two nights running; it comes in the armour of the dead King and will not speak. Horatio explains the war-footing: young Fortinbras of Norway means to win back the lands his father lost to old Hamlet. The cock crows, the Ghost fades, and they agree to tell young Hamlet.",
        beat: "An opening image of unease: the play begins with a question (\"Who's there?\") and a state that is watching itself. It works when the audience feels something is wrong before anyone names it.",
        guide: 0.6, chars: [Ho, Gh], place: "The Battlements", date: watch,
        stack: [
          { title: "Who's there?", note: "The relieving sentry challenges the man on duty instead of the other way round: nerves are already frayed.", chars: [] },
          { title: "The Ghost appears", note: "Horatio, brought to disprove the story, is struck silent. The Ghost is armed and frowning, as in the war against Norway.", chars: [Ho, Gh] },
          { title: "Norway's threat", note: "Horatio's account of Fortinbras gives the supernatural a political frame: Denmark is arming, and nobody knows why the dead King walks.", chars: [Ho] },
        ],
      },
      {
        title: "I.2 The New King's Court",
        note: "Claudius, smooth and in command, thanks the court for accepting his marriage to Gertrude so soon after his brother's death, deals with Norway by letter and lets Laertes return to France. Hamlet, still in black, refuses to be cheered. Alone he wishes his \"too too solid flesh would melt\" and rages at his mother's haste: \"Frailty, thy name is woman!\" Horatio arrives with news of the Ghost, and Hamlet resolves to watch that night.",
        beat: "The ordinary world, shown as a public performance of normality. It works when Claudius is persuasive and Hamlet's grief reads as both justified and isolating.",
        guide: 0.5, chars: [C, G, H, L, P, Ho], place: "The Great Hall", date: mourning,
        stack: [
          { title: "Claudius's speech", note: "Mourning and marriage in one sentence, \"with mirth in funeral and with dirge in marriage\": the king's rhetoric balances what should not balance.", chars: [C] },
          { title: "Laertes is let go", note: "A dutiful son asks permission and is granted it warmly: the first of the play's contrasted sons.", chars: [L, C, P] },
          { title: "The first soliloquy", note: "Hamlet's grief turns to disgust at the world and at his mother. He ends by holding his tongue, which he will not manage for long.", chars: [H] },
          { title: "Horatio's report", note: "Hamlet questions the witnesses like a lawyer: armed? pale? how long did it stay? He wants evidence before belief.", chars: [H, Ho] },
        ],
      },
      {
        title: "I.3 Polonius's Household",
        note: "Laertes, leaving for France, warns Ophelia that Hamlet's vows cannot be trusted: a prince cannot choose for himself. Polonius hurries him off with a string of maxims ending \"to thine own self be true\". Then he questions Ophelia and orders her to stop seeing Hamlet. She answers, \"I shall obey, my lord.\"",
        beat: "A second household that mirrors the royal one: fathers, sons and a daughter whose choices are made for her. It works when Ophelia's obedience is felt as a cost, not a trait.",
        guide: 0.6, chars: [L, O, P], place: "Polonius's House", date: mourning,
        stack: [
          { title: "Laertes warns his sister", note: "Brotherly advice that is really about status; Ophelia neatly tells him to follow his own counsel.", chars: [L, O] },
          { title: "A father's maxims", note: "Polonius's advice is sensible and empty at once; the audience learns to enjoy him and distrust him.", chars: [P, L] },
          { title: "Ophelia forbidden", note: "Her love is reduced to \"tenders\" and counterfeit coin. She is silenced in the scene that sets up her later breakdown.", chars: [P, O] },
        ],
      },
      {
        title: "I.4 Hamlet Meets the Ghost",
        note: "Cold night on the platform while the King's drinking party roars below; Hamlet condemns the Danish habit of heavy drinking. The Ghost appears and beckons. Horatio and Marcellus fear it will lure him to madness or death; Hamlet breaks free of them and follows. Marcellus: \"Something is rotten in the state of Denmark.\"",
        beat: "The threshold: the hero chooses the unknown over the safety of his friends. It works when the danger of following is real.",
        guide: 0.3, chars: [H, Ho, Gh], place: "The Battlements", date: watch,
        stack: [
          { title: "The King's revels", note: "Cannon and trumpets below give Hamlet an occasion to speak about a single flaw ruining a whole reputation.", chars: [H, Ho] },
          { title: "The Ghost beckons", note: "Hamlet addresses it as King, father, royal Dane; the friends physically hold him back.", chars: [H, Gh, Ho] },
          { title: "Rotten in the state", note: "Marcellus names the unease of the whole act in one line; Horatio answers that heaven will direct it.", chars: [Ho] },
        ],
      },
      {
        title: "I.5 The Ghost's Command",
        note: "The Ghost tells Hamlet he was murdered: Claudius poured poison in his ear as he slept in the orchard, taking crown and queen at once. He demands revenge but spares Gertrude: \"Leave her to heaven.\" He leaves with \"Remember me.\" Hamlet makes his friends swear silence on his sword and warns that he may put \"an antic disposition on\". \"The time is out of joint.\"",
        beat: "The call to action and its burden, in the same scene. It works when the command is absolute and the hero's first reaction already doubts his fitness for it.",
        guide: 0, chars: [H, Gh, Ho], place: "The Battlements", date: watch,
        stack: [
          { title: "Murder most foul", note: "The Ghost's story gives the play its secret; the audience now knows more than the court.", chars: [Gh, H] },
          { title: "Remember me", note: "Hamlet swears to wipe every other memory from the table of his mind. Then he writes in his tables that one may smile and be a villain.", chars: [H] },
          { title: "Swear", note: "The Ghost's voice from under the stage insists on the oath; Hamlet's jokes at it show nerves already at breaking point.", chars: [H, Ho, Gh] },
        ],
      },
    ],
  },
  {
    label: "Act II",
    scenes: [
      {
        title: "II.1 Polonius's Spies",
        note: "Polonius sends Reynaldo to Paris to spy on Laertes by spreading small slanders and watching the reaction. Ophelia rushes in frightened: Hamlet came to her closet pale, his doublet unbraced, held her wrist, stared and left without a word. Polonius decides at once that this is love-madness and goes to tell the King.",
        beat: "The new normal: everyone begins watching everyone. It works when the spying is comic and the report of Hamlet's state is genuinely disturbing.",
        guide: 0.6, chars: [P, O], place: "Polonius's House", date: mourning,
        stack: [
          { title: "Instructions to Reynaldo", note: "A lesson in indirection, \"by indirections find directions out\": the method Polonius will use on Hamlet.", chars: [P] },
          { title: "Ophelia's account", note: "The first sign of Hamlet's disorder is reported, not shown, and the audience must judge whether it is acted.", chars: [O] },
          { title: "The diagnosis", note: "Polonius regrets his order to Ophelia only because it spoiled his plans; he will present his theory to the King.", chars: [P, O] },
        ],
      },
      {
        title: "II.2 Old Friends and Travelling Players",
        note: "Claudius and Gertrude set Rosencrantz and Guildenstern to discover what ails Hamlet. Polonius, promising that \"brevity is the soul of wit\", reads Hamlet's love letter and proposes to prove his theory. Hamlet baits him (\"Words, words, words\"), and Polonius concedes, \"Though this be madness, yet there is method in't.\" Hamlet sees through his school friends. The players arrive; the First Player weeps for Hecuba, and Hamlet, alone, curses his own inaction (\"O, what a rogue and peasant slave am I!\") and devises a test: \"The play's the thing / Wherein I'll catch the conscience of the king.\"",
        beat: "Fun and games with a clock running: the hero tests his enemies and finds a method. It works when the long scene keeps changing register and ends with a plan.",
        guide: 0.5, chars: [C, G, P, H], place: "The Great Hall", date: players,
        stack: [
          { title: "Two friends hired", note: "The King flatters the friends into spies; their names are interchangeable even to him.", chars: [C, G] },
          { title: "Polonius's theory", note: "The letter to \"the most beautified Ophelia\" is read aloud to the court; the plot to loose her to Hamlet is made.", chars: [P, C, G] },
          { title: "Hamlet sees the spies", note: "\"Were you not sent for?\" The friends admit it; Hamlet describes a melancholy in which the world is \"a sterile promontory\".", chars: [H] },
          { title: "The Hecuba speech", note: "An actor weeps for a fictional queen while Hamlet has a real father to avenge: the scene's turn from play-acting to resolve.", chars: [H] },
        ],
      },
    ],
  },
  {
    label: "Act III",
    scenes: [
      {
        title: "III.1 To Be, or Not to Be",
        note: "The friends report that Hamlet is crafty in his madness. Claudius and Polonius hide to watch a staged meeting with Ophelia. Hamlet enters alone: \"To be, or not to be, that is the question\". He meets Ophelia, denies he ever loved her, and tells her, \"Get thee to a nunnery.\" She mourns \"a noble mind\" overthrown. Claudius is not convinced it is love, and decides to send Hamlet to England.",
        beat: "The midpoint's inward turn: the question of action becomes the question of existence. It works when the audience hears a private mind while knowing that the scene is being watched.",
        guide: 0.35, chars: [H, O, C, P], place: "The Great Hall", date: players,
        stack: [
          { title: "The soliloquy", note: "Not a plan but a weighing: death as sleep, the dread of what dreams may come, conscience making cowards of us all.", chars: [H] },
          { title: "The nunnery scene", note: "Hamlet's cruelty may be aimed at the hidden listeners, at his mother, or at Ophelia herself; the scene works best when all three are possible.", chars: [H, O] },
          { title: "England", note: "Claudius's verdict: this is not love, and madness in great ones must not go unwatched. The first move against Hamlet.", chars: [C, P] },
        ],
      },
      {
        title: "III.2 The Mousetrap",
        note: "Hamlet coaches the players in naturalness and asks Horatio to watch the King. The court sits; Hamlet jests crudely with Ophelia. The dumb show and then \"The Murder of Gonzago\", the poisoning in the garden, are played. Claudius rises, calls for lights and leaves. Hamlet is exultant. He mocks Rosencrantz and Guildenstern with a recorder they cannot play, and goes to his mother: \"Now could I drink hot blood.\"",
        beat: "The test pays off: the hidden truth is confirmed in public. It works when both the King's guilt and Hamlet's wildness are on show at the same moment.",
        guide: 0.05, chars: [H, Ho, C, G, O], place: "The Great Hall", date: players,
        stack: [
          { title: "Advice to the players", note: "Hold the mirror up to nature: the play-within-a-play is presented as a precise instrument.", chars: [H] },
          { title: "The play is played", note: "The Player Queen protests too much; Gertrude's comment on her is the scene's dry joke.", chars: [H, G, C, O] },
          { title: "The King rises", note: "\"Give me some light. Away!\" The one unscripted moment in the court's performance.", chars: [C] },
          { title: "The recorder", note: "Hamlet's lesson to the spies: you would play upon me, but you cannot make this pipe speak.", chars: [H] },
        ],
      },
      {
        title: "III.3 The King at Prayer",
        note: "Claudius orders Hamlet's departure to England. Alone, he confesses: \"O, my offence is rank, it smells to heaven\", but he cannot repent while he keeps the crown and the queen. Hamlet finds him kneeling, draws, and stops: killed at prayer, Claudius might go to heaven. He leaves to wait for a worse moment. Claudius rises: \"Words without thoughts never to heaven go.\"",
        beat: "The missed chance. It works when the audience wants Hamlet to strike, understands why he does not, and then learns the prayer was empty.",
        guide: 0.2, chars: [C, H], place: "The Great Hall", date: players,
        stack: [
          { title: "The confession", note: "The villain's only soliloquy makes him human: he knows exactly what he has done and what he will not give up.", chars: [C] },
          { title: "Now might I do it", note: "Hamlet's reasoning is theologically exact and morally chilling: he wants damnation, not just death.", chars: [H] },
          { title: "Words without thoughts", note: "The irony lands only because the audience saw Hamlet walk away.", chars: [C] },
        ],
      },
      {
        title: "III.4 The Queen's Closet",
        note: "Polonius hides behind the arras. Hamlet is so violent with his mother that she cries for help; Polonius cries out, and Hamlet stabs through the hanging, hoping it is the King. He then forces Gertrude to compare the portraits of her two husbands. The Ghost appears, seen only by Hamlet, to whet his \"almost blunted purpose\". Gertrude thinks her son is mad; he begs her not to go to Claudius's bed and drags out the body.",
        beat: "The point of no return: the hero finally acts, and kills the wrong man. It works when the killing is sudden and its consequences begin at once.",
        guide: 0, chars: [H, G, P, Gh], place: "The Queen's Closet", date: players,
        stack: [
          { title: "Behind the arras", note: "\"How now! A rat?\" The death of Polonius turns Hamlet from victim to killer and gives Claudius his excuse.", chars: [H, P, G] },
          { title: "The two portraits", note: "Hamlet's accusation is about judgment, not only desire: how could she choose this man?", chars: [H, G] },
          { title: "The Ghost returns", note: "Gertrude sees nothing; the scene leaves open whether the Ghost is there for everyone or for Hamlet alone.", chars: [H, Gh, G] },
          { title: "Hamlet hauls the body away", note: "Cold jokes over the corpse; Hamlet knows he is to be sent to England and that his friends carry the orders.", chars: [H] },
        ],
      },
    ],
  },
  {
    label: "Act IV",
    scenes: [
      {
        title: "IV.1 Gertrude Tells the King",
        note: "Gertrude tells Claudius that Hamlet, mad as the sea and wind, has killed Polonius. Claudius sees at once that it could have been him, and that the blame will fall on the crown for not restraining Hamlet. He sends Rosencrantz and Guildenstern to find the body.",
        beat: "The reaction: power recalculates. It works when Claudius's first thought is for himself.",
        guide: 0.5, chars: [G, C], place: "The Great Hall", date: exile,
        stack: [
          { title: "Mad as the sea", note: "Gertrude keeps Hamlet's confidence by calling him mad, as he asked; her loyalty has quietly shifted.", chars: [G] },
          { title: "It had been so with us", note: "Claudius hears the threat to himself and turns it into a public matter to be managed.", chars: [C] },
          { title: "Find the body", note: "The search is ordered; the court's order now depends on finding a corpse.", chars: [C] },
        ],
      },
      {
        title: "IV.2 Where Is the Body?",
        note: "Hamlet has stowed the body. Rosencrantz and Guildenstern demand it; he calls Rosencrantz a sponge that soaks up the King's favours and is squeezed dry when no longer needed. He runs from them: \"Hide fox, and all after.\"",
        beat: "A comic interval with teeth. It works when Hamlet's riddles tell the spies exactly what they are.",
        guide: 0.6, chars: [H], place: "The Great Hall", date: exile,
        stack: [
          { title: "Safely stowed", note: "Hamlet's first line is the joke: the deed is done and he is almost cheerful.", chars: [H] },
          { title: "The sponge", note: "His contempt for the friends is now open; they no longer pretend either.", chars: [H] },
          { title: "Hide fox", note: "The prince runs through the castle like a boy in a game, and the court has to chase him.", chars: [H] },
        ],
      },
      {
        title: "IV.3 At Supper",
        note: "Claudius cannot punish Hamlet openly because the people love him. Hamlet, brought in, says Polonius is at supper, \"not where he eats, but where he is eaten\", and that the body will be found by the stairs. He is sent to England at once. Alone, Claudius reveals his letters: England is to put Hamlet to death.",
        beat: "The antagonist's secret plan. It works when the audience learns the stakes of the journey before the hero does.",
        guide: 0.3, chars: [C, H], place: "The Great Hall", date: exile,
        stack: [
          { title: "Loved of the multitude", note: "The political reason Claudius must work in secret: the people are on Hamlet's side.", chars: [C] },
          { title: "The worm's supper", note: "Hamlet's meditation on kings and beggars going the same way through the guts of a worm.", chars: [H, C] },
          { title: "Do it, England", note: "The sealed commission: the King's one clear act of murder since the first.", chars: [C] },
        ],
      },
      {
        title: "IV.4 Fortinbras Marches",
        note: "On the way to the ships Hamlet meets the Norwegian army marching across Denmark to fight for a patch of Poland not worth its rent. A whole army will die for an eggshell, and he, with a father killed and a mother stained, does nothing. \"How all occasions do inform against me.\" He ends: \"from this time forth, / My thoughts be bloody, or be nothing worth!\"",
        beat: "The mirror character passes by. It works when the contrast is clear and still leaves doubt about which man is right.",
        guide: 0.4, chars: [H], date: exile,
        stack: [
          { title: "The captain's answer", note: "The land is worthless; that is the point Hamlet seizes on.", chars: [H] },
          { title: "The soliloquy of occasions", note: "Hamlet shames himself with another's example, as he did with the Player.", chars: [H] },
          { title: "Bloody thoughts", note: "He leaves Denmark resolved, yet thoughts are still all he has.", chars: [H] },
        ],
      },
      {
        title: "IV.5 Ophelia's Songs",
        note: "Ophelia, mad with grief for her father, sings of a dead man and of a lost maidenhead before the King and Queen. Gertrude, alone for a moment, admits her guilty soul. Laertes breaks in at the head of a mob shouting for him as king and demands his father. Ophelia returns and hands out flowers: \"There's rosemary, that's for remembrance.\" Claudius promises Laertes an explanation.",
        beat: "The cost of the hero's act falls on others. It works when Ophelia's madness is real where Hamlet's was performed, and Laertes is the avenger Hamlet was not.",
        guide: 0.15, chars: [O, G, C, L], place: "The Great Hall", date: exile,
        stack: [
          { title: "Songs of death and love", note: "Her songs say what she was never allowed to say; the court hears only madness.", chars: [O] },
          { title: "Laertes storms in", note: "A son who acts at once: \"To hell, allegiance!\" The contrast with Hamlet is total.", chars: [L, C] },
          { title: "The flowers", note: "Rosemary, pansies, fennel, rue: each gift lands on someone, and the audience can work out who.", chars: [O, L, C, G] },
        ],
      },
      {
        title: "IV.6 Letters from the Sea",
        note: "Sailors bring Horatio a letter: pirates attacked Hamlet's ship, he boarded them and alone became their prisoner, and they have brought him back to Denmark for a reward. Rosencrantz and Guildenstern sail on to England. Horatio goes to meet him.",
        beat: "A reversal told in a letter. It works when it is brief: the journey is skipped so the return can strike.",
        guide: 0.55, chars: [Ho], place: "The Great Hall", date: exile,
        stack: [
          { title: "The sailors", note: "Ordinary men carry the prince's fortune; the play's world widens for a moment.", chars: [Ho] },
          { title: "The pirates", note: "Chance does what Hamlet's planning could not: it brings him home.", chars: [Ho] },
          { title: "Horatio sets out", note: "The friend's loyalty is practical: he goes at once.", chars: [Ho] },
        ],
      },
      {
        title: "IV.7 The King and Laertes Conspire",
        note: "Claudius wins Laertes over by explaining why he could not punish Hamlet. A letter announces Hamlet's return. Together they plan a fencing match: Laertes will use an unblunted foil, anointed with a deadly poison he has bought, and Claudius will keep a poisoned cup in reserve. Gertrude enters: Ophelia has drowned, singing, her clothes spread wide on the water.",
        beat: "The trap is built in front of the audience. It works when the plan is clever and redundant, and when grief immediately raises its cost.",
        guide: 0.2, chars: [C, L, G], place: "The Great Hall", date: exile,
        stack: [
          { title: "The unbated foil", note: "Laertes adds poison to the King's plan; revenge has made him as treacherous as his enemy.", chars: [L, C] },
          { title: "The poisoned cup", note: "A second trap, in case the first fails: it is the one that will kill the Queen.", chars: [C] },
          { title: "There is a willow", note: "Gertrude's report of the drowning is the most lyrical speech in the play, and leaves open whether it was an accident.", chars: [G, L] },
        ],
      },
    ],
  },
  {
    label: "Act V",
    scenes: [
      {
        title: "V.1 The Graveyard",
        note: "Two gravediggers argue whether a woman who drowned herself deserves Christian burial. Hamlet and Horatio arrive; Hamlet talks with the First Gravedigger, who has dug graves since the day Hamlet was born, and holds the skull of the King's jester: \"Alas, poor Yorick! I knew him, Horatio.\" A funeral comes with \"maimed rites\": it is Ophelia's. Laertes leaps into the grave; Hamlet leaps after him, crying that he loved Ophelia more than forty thousand brothers. They are parted.",
        beat: "The dark night before the ending, faced with a joke. It works when mortality becomes concrete and Hamlet speaks his love too late.",
        guide: 0.45, chars: [H, Ho, L, C, G], place: "The Churchyard", date: lastDay,
        stack: [
          { title: "The gravediggers' law", note: "Clowns parody the court's reasoning: the rich get Christian burial, the poor do not.", chars: [] },
          { title: "Alas, poor Yorick", note: "The skull of a man who carried Hamlet on his back: death at its most personal.", chars: [H, Ho] },
          { title: "The maimed rites", note: "Ophelia's funeral is cut short because her death is doubtful; Laertes curses the priest.", chars: [L, G, C] },
          { title: "In the grave", note: "Two grieving young men grapple over a body. The fencing match is already foreshadowed.", chars: [H, L] },
        ],
      },
      {
        title: "V.2 The Duel and the Silence",
        note: "Hamlet tells Horatio how he found the King's death warrant on the ship and rewrote it, sending Rosencrantz and Guildenstern to their deaths. He feels \"a divinity that shapes our ends\" and accepts the challenge Osric brings: \"the readiness is all.\" In the match Gertrude drinks the poisoned cup; Laertes wounds Hamlet, they exchange rapiers in a scuffle, and Laertes is wounded by his own poison. Dying, Laertes accuses the King. Hamlet kills Claudius with the foil and the cup. He stops Horatio from drinking the rest, asks him to tell the story, gives his voice to Fortinbras and dies: \"The rest is silence.\" Fortinbras arrives to find the royal house destroyed.",
        beat: "The climax and the new order: every plot turns on its maker. It works when each death is caused by the deceiver's own device, and the ending leaves a witness to tell it.",
        guide: 0, chars: [H, Ho, C, G, L], place: "The Great Hall", date: lastDay,
        stack: [
          { title: "The rewritten warrant", note: "Hamlet's decisive act happened offstage, at sea; it shows a man who no longer waits.", chars: [H, Ho] },
          { title: "The readiness is all", note: "Hamlet's acceptance of providence, set against Horatio's sense that something is wrong.", chars: [H, Ho] },
          { title: "The cup and the foil", note: "The Queen drinks to her son; the foils change hands; the trap springs back on its makers in under a minute of stage time.", chars: [G, L, C, H] },
          { title: "The rest is silence", note: "Hamlet's last wishes are for the story to be told rightly and for Fortinbras to rule. Horatio: \"Good night, sweet prince.\"", chars: [H, Ho] },
        ],
      },
    ],
  },
]);

const characterBoard = boardFromActs(people, "Hamlet: Characters", [
  {
    label: "The Royal House",
    scenes: [
      { title: "Hamlet", note: "Prince of Denmark, a student called home from Wittenberg by his father's death. Brilliant, bitter, funny and paralysed by thought; his feigned madness lets him say true things no one can answer.", beat: "The protagonist whose want (revenge) fights his need (certainty, and a reason to live).", guide: 0.2, chars: [H] },
      { title: "Claudius", note: "Hamlet's uncle, who murdered his brother and married his widow. A capable king and a skilled politician; he knows his guilt and cannot let go of its rewards.", beat: "The antagonist who is also the play's most effective ruler.", guide: 0.4, chars: [C] },
      { title: "Gertrude", note: "Queen of Denmark, mother to Hamlet. Affectionate, quick to smooth things over; whether she knew of the murder is never said, and after the closet scene she quietly shields her son.", beat: "The contested centre: both Hamlet and Claudius need her.", guide: 0.5, chars: [G] },
    ],
  },
  {
    label: "Polonius's House",
    scenes: [
      { title: "Polonius", note: "Lord Chamberlain, father of Laertes and Ophelia. A fussy, confident spymaster whose maxims are sound and whose judgment is not; he dies behind a curtain, still listening.", beat: "The meddler whose death sets the second half of the tragedy going.", guide: 0.6, chars: [P] },
      { title: "Ophelia", note: "Polonius's daughter, loved by Hamlet. Every decision about her is made by her father, her brother or her prince; her madness is the only time she speaks for herself.", beat: "The cost of the revenge plot, paid by someone outside it.", guide: 0.3, chars: [O] },
      { title: "Laertes", note: "Polonius's son, a young courtier who lives in Paris. He acts at once where Hamlet delays, and is corrupted by it: he accepts poison to win his revenge.", beat: "The foil: the avenger Hamlet might have been.", guide: 0.4, chars: [L] },
    ],
  },
  {
    label: "Friends and Witnesses",
    scenes: [
      { title: "Horatio", note: "Hamlet's friend from Wittenberg, a sceptic who sees the Ghost and believes his eyes. Steady, unflattering, present at the end to tell the story.", beat: "The witness and the audience's proxy.", guide: 0.7, chars: [Ho] },
    ],
  },
  {
    label: "The Dead",
    scenes: [
      { title: "The Ghost", note: "The spirit of the murdered King Hamlet, in armour, demanding revenge. Whether he is truly the father or a devil in his shape is the first thing Hamlet must test.", beat: "The inciting force, and a moral question in its own right.", guide: 0.1, chars: [Gh] },
    ],
  },
]);

const placesBoard = boardFromActs(places, "Hamlet: Locations and Themes", [
  {
    label: "Locations",
    scenes: [
      { title: "The Battlements", note: "The cold walls of Elsinore at night, where soldiers watch for an enemy and find a ghost. The play's private truths begin here, away from the court.", beat: "Outside the court: the place of secrets and oaths.", guide: 0.3, place: "The Battlements" },
      { title: "The Great Hall", note: "Where the court performs: speeches, audiences, the play and the duel. Every public scene is also watched by someone hidden.", beat: "The stage of power, where appearances are kept up.", guide: 0.5, place: "The Great Hall" },
      { title: "Polonius's House", note: "A household of advice and instructions, where a father decides what his children may feel.", beat: "The mirror family.", guide: 0.6, place: "Polonius's House" },
      { title: "The Queen's Closet", note: "Gertrude's private room, the one place Hamlet speaks to her without the court, and where he kills Polonius.", beat: "The private room where the point of no return happens.", guide: 0.1, place: "The Queen's Closet" },
      { title: "The Churchyard", note: "Where the gravediggers sing at their work and the skulls come up out of the ground: death seen from below.", beat: "Mortality made physical before the ending.", guide: 0.45, place: "The Churchyard" },
    ],
  },
  {
    label: "Themes",
    scenes: [
      { title: "Revenge and Delay", note: "Three sons must avenge fathers: Hamlet thinks, Laertes rushes, Fortinbras marches. The play asks what action costs and who pays for it.", beat: "Track where each scene advances or stalls the revenge.", guide: 0.2 },
      { title: "Seeming and Being", note: "\"One may smile, and smile, and be a villain.\" Spies, plays, masks and feigned madness: almost every scene contains a performance.", beat: "Track the performances inside scenes.", guide: 0.4 },
      { title: "Madness", note: "Hamlet's antic disposition against Ophelia's real breakdown. The play never lets us be sure where the first ends.", beat: "Track the signs of feigned and real madness.", guide: 0.3 },
      { title: "Mortality", note: "From the Ghost to Yorick's skull, the play keeps asking what death is and what comes after. Hamlet's acceptance in Act V is his change.", beat: "Track how the hero's view of death shifts.", guide: 0.5 },
    ],
  },
]);

let entry = 0;
const id = (tag: string) => `${1700000100100 + entry++}-${tag}`;

const profile = {
  [H]: [
    { id: id("h1"), type: "what", text: "To avenge his father's murder, once he is sure of it." },
    { id: id("h2"), type: "need", text: "To act without first knowing everything; to accept what he cannot control." },
    { id: id("h3"), type: "fear", text: "That the Ghost is a devil leading him to damnation." },
    { id: id("h4"), type: "lie", text: "If he thinks long enough, the right action will become certain." },
  ],
  [C]: [
    { id: id("c1"), type: "what", text: "To keep the crown and the queen he murdered for." },
    { id: id("c2"), type: "fear", text: "That Hamlet knows." },
    { id: id("c3"), type: "strategy", text: "Manage every threat out of sight: spies, exile, a sealed letter, a poisoned foil." },
  ],
  [G]: [
    { id: id("g1"), type: "what", text: "Peace between her husband and her son." },
    { id: id("g2"), type: "ghosts", text: "A marriage made too soon, which her son will not forgive." },
  ],
  [P]: [
    { id: id("p1"), type: "what", text: "To be proved right, and to be useful to the King." },
    { id: id("p2"), type: "strategy", text: "Find out by indirection: spies, hidden listening, staged meetings." },
  ],
  [O]: [
    { id: id("o1"), type: "what", text: "To love Hamlet and obey her father, which cannot both be done." },
    { id: id("o2"), type: "stakes", text: "When her father dies by her lover's hand, she has no one left to obey." },
  ],
  [L]: [
    { id: id("l1"), type: "what", text: "Revenge for his father and his sister, at once." },
    { id: id("l2"), type: "need", text: "To keep his honour clean, which he gives up for the poisoned foil." },
  ],
  [Ho]: [
    { id: id("ho1"), type: "what", text: "To stand by his friend and see clearly." },
    { id: id("ho2"), type: "stakes", text: "He is the one left to tell the story truly." },
  ],
  [Gh]: [
    { id: id("gh1"), type: "what", text: "Revenge on his brother; mercy for his wife." },
    { id: id("gh2"), type: "ghosts", text: "Killed without confession, his sins unabsolved." },
  ],
};

export const hamlet: StoryExample = {
  title: "Hamlet",
  medium: "Theatre",
  description:
    "The tragedy in five acts, scene by scene, with each scene's stacked beats, the people of the play on their own board and its places and themes on a third. Shows how a revenge plot is built from delays, tests and mirror characters.",
  planners: [playBoard, characterBoard, placesBoard],
  charProfiles: profile,
  charBios: {
    [H]: { age: "30", gender: "Male", pronouns: "he/him", occupation: "Prince of Denmark, student at Wittenberg", "marital-status": "Single" },
    [C]: { age: "50", gender: "Male", pronouns: "he/him", occupation: "King of Denmark", "marital-status": "Married" },
    [G]: { age: "47", gender: "Female", pronouns: "she/her", occupation: "Queen of Denmark", "marital-status": "Married" },
    [P]: { age: "60", gender: "Male", pronouns: "he/him", occupation: "Lord Chamberlain", "marital-status": "Widowed" },
    [O]: { age: "18", gender: "Female", pronouns: "she/her", occupation: "Daughter of the Lord Chamberlain", "marital-status": "Single" },
    [L]: { age: "24", gender: "Male", pronouns: "he/him", occupation: "Courtier, living in Paris", "marital-status": "Single" },
    [Ho]: { age: "30", gender: "Male", pronouns: "he/him", occupation: "Scholar", "marital-status": "Single" },
    [Gh]: { age: "Dead", gender: "Male", pronouns: "he/him", occupation: "The late King of Denmark", "marital-status": "Widower by death" },
  },
  charFacts: {
    [H]: [{ id: id("fh"), cat: "habits", text: "Writes down what strikes him in his tables, even in the middle of a crisis." }],
    [C]: [{ id: id("fc"), cat: "secrets", text: "Poisoned his brother in the orchard by pouring poison in his ear." }],
    [G]: [{ id: id("fg"), cat: "relationships", text: "Married her husband's brother within two months of the funeral." }],
    [P]: [{ id: id("fp"), cat: "habits", text: "Cannot resist listening from behind a curtain." }],
    [O]: [{ id: id("fo"), cat: "relationships", text: "Keeps Hamlet's letters and gifts, and returns them when told to." }],
    [L]: [{ id: id("fl"), cat: "skills", text: "A fencer of reputation; Claudius uses it to bait Hamlet." }],
    [Ho]: [{ id: id("fho"), cat: "skills", text: "Knows the history of Denmark's quarrel with Norway in detail." }],
    [Gh]: [{ id: id("fgh"), cat: "health", text: "Killed by poison poured in his ear as he slept." }],
  },
  charBackstory: {
    [H]: [{ id: id("bh"), cat: "formative-event", text: "Carried on the back of the jester Yorick as a child." }],
    [C]: [{ id: id("bc"), cat: "turning-point", text: "The murder in the orchard, told to the court as a serpent's sting." }],
    [G]: [{ id: id("bg"), cat: "family", text: "Queen to two brothers in turn." }],
    [P]: [{ id: id("bp"), cat: "formative-event", text: "Once played Julius Caesar at the university and was killed in the Capitol." }],
    [O]: [{ id: id("bo"), cat: "family", text: "Raised by her father alone; her mother is never mentioned." }],
    [L]: [{ id: id("bl"), cat: "obligations", text: "Left for France with his father's blessing and advice." }],
    [Ho]: [{ id: id("bho"), cat: "formative-event", text: "Studied with Hamlet at Wittenberg." }],
    [Gh]: [{ id: id("bgh"), cat: "turning-point", text: "Killed old Fortinbras of Norway in single combat on the day Hamlet was born." }],
  },
  locationProfiles: {
    "The Battlements": {
      notes: "The platform on the castle walls, where the watch is kept at night.",
      entries: [{ id: id("lb"), field: "atmosphere", text: "Bitter cold, a nipping and an eager air, cannon-fire from the revels below." }],
    },
    "The Great Hall": {
      notes: "The court's public room: throne, audiences, the play and the duel.",
      entries: [{ id: id("lg"), field: "power", text: "The King's; every speech here is made to be overheard." }],
    },
    "Polonius's House": {
      notes: "The Lord Chamberlain's household within the castle.",
      entries: [{ id: id("lp"), field: "rules", text: "Children obey; advice is given whether asked for or not." }],
    },
    "The Queen's Closet": {
      notes: "Gertrude's private chamber, with an arras on the wall.",
      entries: [{ id: id("lq"), field: "imposes", text: "Privacy that is not private: someone is always behind the hanging." }],
    },
    "The Churchyard": {
      notes: "The burial ground near the castle, where graves are reused and skulls turned up.",
      entries: [{ id: id("lc"), field: "atmosphere", text: "Songs at work, jokes over bones, a funeral cut short." }],
    },
  },
  storyQuestions: [
    { id: "sq-1700000100200-ghost", text: "Is the Ghost honest, or a devil in his father's shape?", type: "central", status: "answered", notes: "", raisedAt: 0, stages: [4, 5], answeredAt: 8, charNames: [H], plannerIds: [play] },
    { id: "sq-1700000100201-mad", text: "Is Hamlet's madness feigned?", type: "character", status: "open", notes: "", raisedAt: 5, stages: [7, 10], answeredAt: null, charNames: [H], plannerIds: [play] },
    { id: "sq-1700000100202-gertrude", text: "Did Gertrude know of the murder?", type: "subplot", status: "open", notes: "", raisedAt: 1, stages: [10], answeredAt: null, charNames: [G], plannerIds: [play] },
    { id: "sq-1700000100203-kill", text: "Will Hamlet kill Claudius?", type: "central", status: "answered", notes: "", raisedAt: 4, stages: [9, 10], answeredAt: 19, charNames: [H, C], plannerIds: [play] },
    { id: "sq-1700000100204-ophelia", text: "What will become of Ophelia?", type: "subplot", status: "answered", notes: "", raisedAt: 2, stages: [7, 15], answeredAt: 17, charNames: [O], plannerIds: [play] },
  ],
  plantPayoffs: [
    { id: "pp-1700000100300-ear", name: "Poison in the ear", type: "information", status: "paid-off", notes: "", plantedAt: 4, appearances: [8], payoffAt: 19, charNames: [C], plannerIds: [play] },
    { id: "pp-1700000100301-arras", name: "Polonius listens from hiding", type: "character", status: "paid-off", notes: "", plantedAt: 5, appearances: [7], payoffAt: 10, charNames: [P], plannerIds: [play] },
    { id: "pp-1700000100302-fencing", name: "Laertes's skill with the rapier", type: "information", status: "paid-off", notes: "", plantedAt: 16, appearances: [], payoffAt: 19, charNames: [L], plannerIds: [play] },
    { id: "pp-1700000100303-fortinbras", name: "Fortinbras of Norway", type: "character", status: "paid-off", notes: "", plantedAt: 0, appearances: [14], payoffAt: 19, charNames: [], plannerIds: [play] },
    { id: "pp-1700000100304-england", name: "The letters to England", type: "object", status: "paid-off", notes: "", plantedAt: 13, appearances: [], payoffAt: 19, charNames: [C, H], plannerIds: [play] },
  ],
  knowledgeItems: [
    { id: "kn-1700000100400-murder", name: "Claudius murdered the old King", type: "reveal", status: "resolved", notes: "", raisedAt: 4, stages: [8], resolvedAt: 9, plannerIds: [play] },
    { id: "kn-1700000100401-spies", name: "Rosencrantz and Guildenstern were sent for", type: "realisation", status: "resolved", notes: "", raisedAt: 6, stages: [], resolvedAt: 6, plannerIds: [play] },
    { id: "kn-1700000100402-prayer", name: "Claudius could not pray", type: "foreshadowing", status: "resolved", notes: "", raisedAt: 9, stages: [], resolvedAt: 9, plannerIds: [play] },
    { id: "kn-1700000100403-warrant", name: "England is ordered to kill Hamlet", type: "foreshadowing", status: "resolved", notes: "", raisedAt: 12, stages: [], resolvedAt: 19, plannerIds: [play] },
    { id: "kn-1700000100404-poison", name: "The foil and the cup are poisoned", type: "foreshadowing", status: "resolved", notes: "", raisedAt: 17, stages: [], resolvedAt: 19, plannerIds: [play] },
  ],
  cmmState: {
    groups: [
      { id: "grp-1700000100500", name: "The royal house", chars: [H, C, G, Gh] },
      { id: "grp-1700000100501", name: "Polonius's house", chars: [P, O, L] },
    ],
    links: [
      {
        id: "link-1700000100600", groupId: "grp-1700000100500", linkType: "clash", name: "Crown against conscience", notes: "", isWritten: true,
        entries: [
          { char: H, type: "what", entryId: profile[H][0].id },
          { char: C, type: "fear", entryId: profile[C][1].id },
        ],
      },
      {
        id: "link-1700000100601", groupId: "grp-1700000100501", linkType: "mirror", name: "Sons who avenge fathers", notes: "", isWritten: true,
        entries: [
          { char: L, type: "what", entryId: profile[L][0].id },
          { char: H, type: "what", entryId: profile[H][0].id },
        ],
      },
    ],
  },
  charRelTree: {
    relationships: [
      { id: "rel-1700000100700", chars: [H, C], label: "Nephew and murderer of his father", type: "antagonistic" },
      { id: "rel-1700000100701", chars: [H, G], label: "Son", type: "familial" },
      { id: "rel-1700000100702", chars: [C, G], label: "Married", type: "romantic" },
      { id: "rel-1700000100703", chars: [H, O], label: "Lovers, forbidden", type: "romantic" },
      { id: "rel-1700000100704", chars: [P, O], label: "Father", type: "familial" },
      { id: "rel-1700000100705", chars: [P, L], label: "Father", type: "familial" },
      { id: "rel-1700000100706", chars: [H, Ho], label: "Friends", type: "other", customTypeLabel: "Friendship" },
      { id: "rel-1700000100707", chars: [H, Gh], label: "Son", type: "familial" },
      { id: "rel-1700000100708", chars: [H, L], label: "Rivals in grief", type: "antagonistic" },
    ],
    charTitles: { [H]: "The prince", [C]: "The king", [G]: "The queen", [P]: "The counsellor", [O]: "The daughter", [L]: "The avenger", [Ho]: "The friend", [Gh]: "The father" },
    nodePositions: {
      [H]: { x: 320, y: 220 }, [C]: { x: 520, y: 120 }, [G]: { x: 520, y: 320 }, [Gh]: { x: 320, y: 40 },
      [Ho]: { x: 120, y: 120 }, [O]: { x: 160, y: 360 }, [P]: { x: 360, y: 440 }, [L]: { x: 560, y: 460 },
    },
    clusters: [],
  },
  storyDateZones: [
    { id: watch, name: "The nights of the watch", color: "#6366f1", sortKey: 10 },
    { id: mourning, name: "The court in mourning", color: "#64748b", sortKey: 20 },
    { id: players, name: "The players' visit", color: "#f59e0b", sortKey: 30 },
    { id: exile, name: "Exile and return", color: "#0ea5e9", sortKey: 40 },
    { id: lastDay, name: "The last day", color: "#ef4444", sortKey: 50 },
  ],
};
