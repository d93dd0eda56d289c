// The Wizard of Oz example: the novel chapter by chapter, set against the
// twelve stages of the hero's journey, with its people and its places and
// themes on two more boards. The chapter notes are this program's own
// summaries with a few short quotations of the public-domain text.

import { SERVICE_BASE } from "../../../platform/serviceBase";
import type { StoryExample } from "../../projects/boards";
import { boardFromActs } from "./boardFromActs";

const novel = "demo-oz-novel";
const people = "demo-oz-characters";
const places = "demo-oz-locations";

const kansas = "zone-1700000200001";
const road = "zone-1700000200002";
const city = "zone-1700000200003";
const west = "zone-1700000200004";
const south = "zone-1700000200005";

const D = "Dorothy";
const S = "The Scarecrow";
const T = "The Tin Woodman";
const L = "The Cowardly Lion";
const W = "The Wizard";
const WW = "The Wicked Witch of the West";
const Gl = "Glinda";

const company = [D, S, T, L];

/** A placeholder photo of the place from the service, or none when the build has no service. */
const photo = (slug: string) => (SERVICE_BASE ? `${SERVICE_BASE}/seed/${slug}/800/400` : undefined);

const chapter = (n: number, title: string) => `${n}. ${title}`;

const novelBoard = boardFromActs(
  novel,
  "The Wonderful Wizard of Oz",
  [
    {
      label: "Ordinary World",
      scenes: [
        {
          title: "The Cyclone", chapter: chapter(1, "The Cyclone"), chars: [D], place: "The Kansas Farm", date: kansas, guide: 0.7,
          note: "Dorothy lives on the great grey Kansas prairie with Uncle Henry and Aunt Em in a one-room house; the sun has baked everything grey, even her aunt and uncle, and only Toto keeps her from growing grey too. A cyclone comes. Aunt Em drops into the cellar, Dorothy goes back for Toto, and the house is lifted and carried through the air for hours. Dorothy, frightened at first, climbs into bed and falls asleep.",
          beat: "The ordinary world drawn as an absence of colour, so that everything after it reads as its opposite. It works when the reader wants the heroine out before she does.",
          stack: [
            { title: "Everything grey", note: "The grey house, grey grass, grey aunt: a world with the colour and laughter baked out of it.", chars: [D] },
            { title: "Back for Toto", note: "The one choice Dorothy makes in the chapter: she goes back for her dog and misses the cellar.", chars: [D] },
          ],
        },
      ],
    },
    {
      label: "Call to Adventure",
      scenes: [
        {
          title: "The Council with the Munchkins", chapter: chapter(2, "The Council with the Munchkins"), chars: [D], place: "Munchkin Country", date: road, guide: 0.5,
          note: "The house comes down in a country of green grass and bright flowers, on top of the Wicked Witch of the East. Three Munchkins in blue and the little old Witch of the North greet Dorothy as a sorceress. The dead witch's silver shoes are given to Dorothy. When she asks how to get home, the Witch of the North's slate says she must go to the City of Emeralds and ask the Great Wizard, Oz. The witch kisses her forehead, which leaves a round shining mark that no one will dare to harm.",
          beat: "The call arrives with a promise and a mission: only the Wizard can send her home. It works when the heroine is given a gift whose power she does not understand.",
          stack: [
            { title: "The silver shoes", note: "The witch's feet dry up in the sun and the shoes are Dorothy's; nobody knows their charm.", chars: [D] },
            { title: "The kiss", note: "The mark on her forehead is protection she never asked for; it will matter in the West.", chars: [D] },
          ],
        },
      ],
    },
    {
      label: "Refusal of the Call",
      scenes: [
        {
          title: "How Dorothy Saved the Scarecrow", chapter: chapter(3, "How Dorothy Saved the Scarecrow"), chars: [D, S], place: "Munchkin Country", date: road, guide: 0.6,
          note: "Dorothy puts on the silver shoes and sets out along the road of yellow brick, not for adventure but because it is the way home. She spends a night with a rich Munchkin, Boq. Next morning she finds a Scarecrow on a pole in a cornfield who winks at her, asks to be lifted down, and wants to come to Oz to ask for brains.",
          beat: "The refusal here is quiet: the heroine accepts the road only as the way back. It works when the first companion shows her a desire larger than her own.",
          stack: [
            { title: "Only the way home", note: "Dorothy's motive stays small and fixed; the story will enlarge it by giving her friends.", chars: [D] },
            { title: "The winking Scarecrow", note: "His first wish is for brains; his first act is a clever one: he asks to be lifted off his pole.", chars: [S, D] },
          ],
        },
        {
          title: "The Road Through the Forest", chapter: chapter(4, "The Road Through the Forest"), chars: [D, S], place: "The Yellow Brick Road", date: road, guide: 0.55,
          note: "The road grows rough. The Scarecrow cannot understand why Dorothy would leave this beautiful land for grey Kansas, and she explains: \"There is no place like home.\" He answers that it is fortunate for Kansas that people have brains. He tells how the farmer made him and how the crows taught him he needed brains.",
          beat: "The heroine states her want outright. It works when a friend's misunderstanding makes the want sound both foolish and true.",
          stack: [
            { title: "No place like home", note: "Dorothy's one-line creed, said to a man of straw who cannot feel its weight.", chars: [D, S] },
            { title: "The Scarecrow's first day", note: "His story of being painted and put up shows him learning from the crows, which is already thinking.", chars: [S] },
          ],
        },
      ],
    },
    {
      label: "Meeting the Mentor",
      scenes: [
        {
          title: "The Rescue of the Tin Woodman", chapter: chapter(5, "The Rescue of the Tin Woodman"), chars: [D, S, T], place: "The Yellow Brick Road", date: road, guide: 0.6,
          note: "In the forest they find a man made of tin, rusted stiff with his axe raised. Dorothy oils his joints. He was once a Munchkin woodman who loved a Munchkin girl; the Wicked Witch of the East enchanted his axe so that it cut off his limbs one by one, and a tinsmith replaced each until he was all tin and had no heart to love with. He joins them to ask Oz for a heart.",
          beat: "Here the mentor's place is shared: each friend who joins teaches by example what the heroine will need. It works when each companion's lack is the mirror of a quality he already shows.",
          stack: [
            { title: "The oil-can", note: "Dorothy's practical kindness frees him; she is the one who rescues, not the one rescued.", chars: [D, T] },
            { title: "A heart or brains?", note: "The Scarecrow will ask for brains and the Tin Woodman for a heart, \"for brains do not make one happy\": the argument runs through the book.", chars: [S, T] },
          ],
        },
        {
          title: "The Cowardly Lion", chapter: chapter(6, "The Cowardly Lion"), chars: [D, S, T, L], place: "The Yellow Brick Road", date: road, guide: 0.5,
          note: "A great Lion bounds out, knocks the Scarecrow and the Tin Woodman over, and makes for Toto; Dorothy slaps his nose. He confesses he is a coward who roars to hide his fear. He joins them to ask for courage. When the Tin Woodman steps on a beetle and weeps, his jaws rust shut until Dorothy oils them.",
          beat: "The last companion completes the set of lacks. It works when his first act is brave and his first speech denies it.",
          stack: [
            { title: "A slap on the nose", note: "Dorothy's indignation for Toto's sake is the bravest thing in the chapter.", chars: [D, L] },
            { title: "The beetle", note: "The heartless man weeps for a beetle: the book's proof that the friends already have what they seek.", chars: [T] },
          ],
        },
      ],
    },
    {
      label: "Crossing the Threshold",
      scenes: [
        {
          title: "The Journey to the Great Oz", chapter: chapter(7, "The Journey to the Great Oz"), chars: company, place: "The Yellow Brick Road", date: road, guide: 0.25,
          note: "A wide ditch cuts the road; the Lion, though afraid, leaps it with each of them on his back. At a second ditch the Kalidahs, beasts with bodies like bears and heads like tigers, pursue them; the Scarecrow has the Tin Woodman fell a tree across the gap, and the Kalidahs fall with it when he chops it down behind them.",
          beat: "The threshold is a real gap that cannot be walked. It works when every friend must use the gift he believes he lacks.",
          stack: [
            { title: "The leap", note: "The coward jumps, trembling: courage shown as doing the thing while afraid.", chars: [L] },
            { title: "The Kalidahs", note: "The Scarecrow's plan saves them; the brainless man thinks fastest.", chars: [S, T] },
          ],
        },
        {
          title: "The Deadly Poppy Field", chapter: chapter(8, "The Deadly Poppy Field"), chars: company, place: "The Deadly Poppy Field", date: road, guide: 0.2,
          note: "They build a raft to cross a river; the current carries them off and the Scarecrow is left clinging to his pole midstream until a Stork carries him back. On the far bank lies a great field of scarlet poppies whose scent puts Dorothy, Toto and the Lion to sleep. The Scarecrow and the Tin Woodman, who do not breathe, carry Dorothy out, but the Lion is too heavy.",
          beat: "The first real loss: beauty that kills. It works when the friends who feel nothing are the only ones who can go on.",
          stack: [
            { title: "Stuck on the pole", note: "The Scarecrow, stranded, reflects that he is worse off than in the cornfield: the road can undo progress.", chars: [S] },
            { title: "The sleeping Lion", note: "They must leave him behind; the chapter ends on a loss they cannot fix.", chars: [L, T, S] },
          ],
        },
      ],
    },
    {
      label: "Tests, Allies & Enemies",
      scenes: [
        {
          title: "The Queen of the Field Mice", chapter: chapter(9, "The Queen of the Field Mice"), chars: [T, S, L, D], place: "The Deadly Poppy Field", date: road, guide: 0.5,
          note: "The Tin Woodman beheads a wildcat chasing a field mouse, who turns out to be the Queen of the Field Mice. To repay him, her thousands of subjects, harnessed by strings to a wooden truck the Woodman builds, pull the sleeping Lion out of the poppies. The Queen gives Dorothy a way to call them again.",
          beat: "An ally won by kindness. It works when the small creature repays a large debt and leaves a promise behind.",
          stack: [
            { title: "The wildcat", note: "The heartless Woodman acts on pity before he thinks.", chars: [T] },
            { title: "The truck", note: "A thousand mice on strings: the book's comedy and its logic in one image.", chars: [T, S] },
          ],
        },
        {
          title: "The Guardian of the Gates", chapter: chapter(10, "The Guardian of the Gates"), chars: company, place: "The Emerald City", date: city, guide: 0.55,
          note: "The road leads through green country to the shining walls of the City. The Guardian of the Gates warns that Oz is powerful and terrible, and locks green spectacles onto each of them, saying that without them the brightness of the City would blind them.",
          beat: "The gatekeeper's test is a rule, not a fight. It works when the rule hides the secret of the place in plain sight.",
          stack: [
            { title: "The green spectacles", note: "Everyone in the City wears them, locked on: the first clue to the great humbug.", chars: [D] },
            { title: "Oz the terrible", note: "The Guardian's warning raises the price of the audience they have walked so far for.", chars: company },
          ],
        },
      ],
    },
    {
      label: "Approach to the Cave",
      scenes: [
        {
          title: "The Wonderful City of Oz", chapter: chapter(11, "The Wonderful City of Oz"), chars: [...company, W], place: "The Emerald City", date: city, guide: 0.3,
          note: "Each traveller is admitted alone. To Dorothy Oz is a great Head: \"I am Oz, the Great and Terrible. Who are you, and why do you seek me?\" To the Scarecrow he is a lovely Lady, to the Tin Woodman a terrible Beast, to the Lion a Ball of Fire. His answer to every one is the same: kill the Wicked Witch of the West, and he will grant their wishes.",
          beat: "The approach: the power the heroes came for sets a price that turns the quest around. It works when the mentor figure becomes a source of danger.",
          stack: [
            { title: "Four faces", note: "Each visitor sees the shape he fears or wants: the reader can guess it is a performance.", chars: [D, S, T, L] },
            { title: "The price", note: "A girl who killed a witch by accident is asked to kill one on purpose; she weeps and goes.", chars: [D, W] },
          ],
        },
      ],
    },
    {
      label: "The Ordeal",
      scenes: [
        {
          title: "The Search for the Wicked Witch", chapter: chapter(12, "The Search for the Wicked Witch"), chars: [...company, WW], place: "The Castle of the West", date: west, guide: 0,
          note: "The Witch, who has one eye as powerful as a telescope, sees them coming and sends wolves, crows, black bees and her Winkie slaves; the friends defeat each. Then she uses the Golden Cap to summon the Winged Monkeys, who wreck the Tin Woodman and the Scarecrow, tie up the Lion and carry Dorothy to the castle, where the mark of the kiss protects her. The Witch tricks her out of one silver shoe. In anger Dorothy throws a bucket of water over her, and the Witch melts: \"See what you have done! In a minute I shall melt away.\"",
          beat: "The ordeal: the company is broken apart and the heroine faces the enemy alone. It works when the victory comes from an ordinary act done in anger, not from a plan.",
          stack: [
            { title: "Wolves, crows and bees", note: "Three attacks, each answered by a different friend's gift: the structure of the fairy tale made visible.", chars: [T, S] },
            { title: "The bucket of water", note: "Dorothy does not know water will kill the Witch; she only wants her shoe back.", chars: [D, WW] },
          ],
        },
      ],
    },
    {
      label: "The Reward",
      scenes: [
        {
          title: "The Rescue", chapter: chapter(13, "The Rescue"), chars: company, place: "The Castle of the West", date: west, guide: 0.7,
          note: "Dorothy frees the Lion and tells the Winkies they are no longer slaves. The Winkies mend the Tin Woodman and the friends restuff the Scarecrow with fresh straw. The Winkies ask the Tin Woodman to rule them. Dorothy takes the Golden Cap, not knowing its charm, and they set out to claim their rewards.",
          beat: "The reward is freedom for others before it is anything for the heroes. It works when the company is restored and a new tool is carried forward.",
          stack: [
            { title: "Mending the friends", note: "The Winkie tinsmiths beat the Woodman back into shape; the Scarecrow is made whole again with clean straw.", chars: [T, S] },
            { title: "The Golden Cap", note: "Dorothy takes it because it is pretty; it holds three commands of the Winged Monkeys.", chars: [D] },
          ],
        },
        {
          title: "The Winged Monkeys", chapter: chapter(14, "The Winged Monkeys"), chars: company, place: "The Castle of the West", date: west, guide: 0.6,
          note: "Lost in the fields of the West, Dorothy reads the charm in the Cap and calls the Winged Monkeys, who carry the company to the Emerald City. On the way their King tells how a practical joke on the beloved of the princess Gayelette long ago bound the Monkeys to serve the owner of the Cap three times.",
          beat: "The enemy's weapon becomes the heroes' tool. It works when a story within the story explains the rule that governs it.",
          stack: [
            { title: "The charm", note: "Ep-pe, pep-pe, kak-ke: the words inside the Cap, read aloud for the first time.", chars: [D] },
            { title: "The Monkey King's story", note: "A tale of a prank punished: power in Oz is bound by old bargains.", chars: [D] },
          ],
        },
      ],
    },
    {
      label: "The Road Back",
      scenes: [
        {
          title: "The Discovery of Oz, the Terrible", chapter: chapter(15, "The Discovery of Oz, the Terrible"), chars: [...company, W], place: "The Emerald City", date: city, guide: 0.4,
          note: "Oz puts them off. The Lion roars, Toto knocks over a screen, and behind it stands a little old man with a bald head. He is a ventriloquist and balloonist from Omaha, carried to Oz in a balloon and taken for a wizard. \"I'm really a very good man; but I'm a very bad Wizard, I must admit.\"",
          beat: "The revelation that empties the promise. It works when the fraud is sympathetic and the heroes must now find what they need elsewhere.",
          stack: [
            { title: "The screen falls", note: "The smallest member of the company exposes the greatest power in the land.", chars: [D, W] },
            { title: "A very bad Wizard", note: "Oz's confession is rueful and funny; he still means to help.", chars: [W] },
          ],
        },
        {
          title: "The Magic Art of the Great Humbug", chapter: chapter(16, "The Magic Art of the Great Humbug"), chars: [S, T, L, W], place: "The Emerald City", date: city, guide: 0.6,
          note: "Oz fills the Scarecrow's head with bran mixed with pins and needles, gives the Tin Woodman a silk heart stuffed with sawdust, and the Lion a green drink he calls courage. Each is satisfied. Oz reflects that he cannot help being a humbug when people make him do things that everybody knows can't be done.",
          beat: "The gifts are symbols of what the friends already proved. It works when the reader sees that the gift changes belief, not nature.",
          stack: [
            { title: "Bran-new brains", note: "A pun and a placebo: the Scarecrow feels wise because he has been told he is.", chars: [S, W] },
            { title: "Courage in a dish", note: "Oz names courage as a thing inside you; the drink only lets the Lion believe it.", chars: [L, W] },
          ],
        },
        {
          title: "How the Balloon Was Launched", chapter: chapter(17, "How the Balloon Was Launched"), chars: [D, W, S], place: "The Emerald City", date: city, guide: 0.3,
          note: "Oz sews a balloon of green silk to carry himself and Dorothy back over the desert, and names the Scarecrow ruler in his place. On the day of the launch Toto runs after a kitten, Dorothy runs after Toto, and the ropes part: the balloon rises with Oz alone and is never seen again.",
          beat: "The road back fails at the last moment. It works when the loss comes from the heroine's own loyalty, as her first choice did.",
          stack: [
            { title: "The Scarecrow made ruler", note: "The man who wanted brains now governs the City; the friends' rewards are coming true in other forms.", chars: [S, W] },
            { title: "Toto and the kitten", note: "The same choice as the cyclone: Dorothy goes after her dog and loses her way home.", chars: [D] },
          ],
        },
      ],
    },
    {
      label: "Resurrection",
      scenes: [
        {
          title: "Away to the South", chapter: chapter(18, "Away to the South"), chars: company, place: "The Emerald City", date: south, guide: 0.5,
          note: "Dorothy weeps for Kansas. The Winged Monkeys cannot cross the desert. The green-whiskered soldier says Glinda, the Witch of the South, may help. The friends, though they could stay and rule or rest, choose to go with her on one more journey.",
          beat: "After the failure the heroine sets out again, now with companions who choose her. It works when each friend gives up comfort to go.",
          stack: [
            { title: "The soldier's advice", note: "A minor character opens the last road: Glinda rules the Quadlings in the South.", chars: [D] },
            { title: "They all come", note: "The Lion, the Woodman and the new ruler of the City leave their rewards to walk with her.", chars: [S, T, L] },
          ],
        },
        {
          title: "Attacked by the Fighting Trees", chapter: chapter(19, "Attacked by the Fighting Trees"), chars: company, place: "The Yellow Brick Road", date: south, guide: 0.35,
          note: "A forest whose branches seize travellers and throw them back. The Tin Woodman chops at one tree until the others let them through. Beyond it a high white wall stands in the way.",
          beat: "The final stretch repeats the early tests in harder form. It works when the company solves them faster because of what they have learned.",
          stack: [
            { title: "The thrown Scarecrow", note: "The trees hurl him back without harm; what is made of straw cannot be broken.", chars: [S] },
            { title: "The white wall", note: "The Tin Woodman builds a ladder: the road is made by their hands now.", chars: [T] },
          ],
        },
        {
          title: "The Dainty China Country", chapter: chapter(20, "The Dainty China Country"), chars: company, place: "The Dainty China Country", date: south, guide: 0.6,
          note: "Over the wall lies a country whose people, cows and churches are made of china. Dorothy's clumsiness breaks a cow's leg; a china princess refuses to come to Kansas because she would stiffen on a mantel. The Lion knocks over a church as they leave.",
          beat: "A pause whose comedy carries the theme: to be taken from home is to be made lifeless. It works when the episode echoes the heroine's own longing.",
          stack: [
            { title: "The broken cow", note: "Dorothy learns that here the smallest knock does lasting harm.", chars: [D] },
            { title: "The princess stays", note: "A creature who would be only an ornament away from her country: Dorothy's creed seen from the other side.", chars: [D] },
          ],
        },
        {
          title: "The Lion Becomes the King of Beasts", chapter: chapter(21, "The Lion Becomes the King of Beasts"), chars: company, place: "The Yellow Brick Road", date: south, guide: 0.2,
          note: "In a dark forest the beasts beg the Lion to kill a giant spider that eats them. He finds it asleep and knocks off its head. The beasts bow to him as king, and he promises to return to rule once Dorothy is safely on her way.",
          beat: "A companion's arc completes before the heroine's. It works when the deed proves the gift was already his.",
          stack: [
            { title: "The monster spider", note: "The coward goes alone to the sleeping monster; the courage he drank has become a habit.", chars: [L] },
            { title: "King of Beasts", note: "His reward is a place where he belongs, as Dorothy's will be.", chars: [L] },
          ],
        },
        {
          title: "The Country of the Quadlings", chapter: chapter(22, "The Country of the Quadlings"), chars: company, place: "Glinda's Castle", date: south, guide: 0.4,
          note: "A hill is guarded by the armless Hammer-Heads, who shoot out their necks to knock travellers down. Dorothy uses the last command of the Golden Cap: the Winged Monkeys carry them over into the red country of the Quadlings, to Glinda's castle.",
          beat: "The last obstacle is passed with the last of a borrowed power. It works when the tool is spent on arriving, not on winning.",
          stack: [
            { title: "The Hammer-Heads", note: "The Scarecrow tries to pass and is knocked down the hill: brains alone do not get through.", chars: [S] },
            { title: "The last command", note: "The third summons of the Monkeys carries them over; the Cap's power is used up.", chars: [D] },
          ],
        },
        {
          title: "Glinda The Good Witch Grants Dorothy's Wish", chapter: chapter(23, "Glinda The Good Witch Grants Dorothy's Wish"), chars: [...company, Gl], place: "Glinda's Castle", date: south, guide: 0,
          note: "Glinda asks for the Golden Cap and uses its three commands to send the Scarecrow to the Emerald City, the Tin Woodman to the Winkies and the Lion to his forest, and then gives it to the Monkey King to free the Monkeys. She tells Dorothy: \"Your Silver Shoes will carry you over the desert.\" Had she known their power, she could have gone home the first day, but then she would not have helped her friends. Dorothy knocks her heels together three times and asks to be taken home to Aunt Em.",
          beat: "The final test is recognising what she carried all along. It works when the answer reframes the whole road as necessary for others.",
          stack: [
            { title: "Three commands given away", note: "Glinda spends the Cap's power on everyone's homecoming and then frees the Monkeys: the good witch's magic gives back.", chars: [Gl] },
            { title: "The silver shoes", note: "The gift of chapter two was the way home from the start.", chars: [D, Gl] },
          ],
        },
      ],
    },
    {
      label: "Return with Elixir",
      scenes: [
        {
          title: "Home Again", chapter: chapter(24, "Home Again"), chars: [D], place: "The Kansas Farm", date: kansas, guide: 0.8,
          note: "Dorothy finds herself on the broad Kansas prairie before a new farmhouse; the silver shoes fell off in the air and were lost in the desert. Aunt Em runs out: \"My darling child! Where in the world did you come from?\" \"From the Land of Oz,\" said Dorothy gravely. \"And oh, Aunt Em! I'm so glad to be at home again!\"",
          beat: "The return, changed: the grey world is the same but the heroine now knows its worth. It works when the ending is brief and the magic stays behind.",
          stack: [
            { title: "The lost shoes", note: "The way to Oz is closed behind her: the adventure cannot be repeated, only remembered.", chars: [D] },
            { title: "Aunt Em", note: "The first embrace of the book: the grey aunt who never smiled kisses her.", chars: [D] },
          ],
        },
      ],
    },
  ],
  "The Wonderful Wizard of Oz",
);

const characterBoard = boardFromActs(people, "Characters", [
  {
    label: "Dorothy's Company",
    scenes: [
      { title: "Dorothy", chars: [D], guide: 0.2, note: "A little girl from a Kansas farm, brave without knowing it and plain-spoken. Her only wish is to go home; on the way she frees, mends and defends everyone she meets.", beat: "The heroine whose fixed want gives the story its line, while her kindness gives it its heart." },
      { title: "The Scarecrow", chars: [S], guide: 0.4, note: "Made by a Munchkin farmer and set up in a cornfield, he believes he has no brains and has the best ideas in the company.", beat: "The friend who already has what he seeks: thought." },
      { title: "The Tin Woodman", chars: [T], guide: 0.4, note: "Once a Munchkin woodman, rebuilt in tin limb by limb after the Wicked Witch of the East enchanted his axe. He believes he has no heart and weeps at the death of a beetle.", beat: "The friend who already has what he seeks: love." },
      { title: "The Cowardly Lion", chars: [L], guide: 0.4, note: "A great Lion who roars to hide his fear. He leaps every chasm and faces every beast, trembling.", beat: "The friend who already has what he seeks: courage." },
      { title: "Toto", guide: 0.7, note: "Dorothy's little black dog, who keeps her from growing grey in Kansas, twice costs her the way home and once exposes the Wizard.", beat: "The small companion whose mischief moves the plot." },
    ],
  },
  {
    label: "The Witches",
    scenes: [
      { title: "The Witch of the North", guide: 0.6, note: "A little old good witch who sends Dorothy to the Emerald City and kisses her forehead, leaving a mark of protection.", beat: "The first helper, whose gift works unseen." },
      { title: "The Wicked Witch of the West", chars: [WW], guide: 0, note: "Ruler of the Winkies, with one eye that sees across her whole country. She commands wolves, crows, bees and the Winged Monkeys, and fears the dark and water.", beat: "The enemy the Wizard sends the heroes to destroy." },
      { title: "Glinda", chars: [Gl], guide: 0.7, note: "The Good Witch of the South, ruler of the Quadlings, beautiful and kind. She tells Dorothy the secret of the silver shoes.", beat: "The true mentor, met at the end." },
    ],
  },
  {
    label: "The Emerald City",
    scenes: [
      { title: "The Wizard", chars: [W], guide: 0.3, note: "A balloonist and ventriloquist from Omaha who landed in Oz and was taken for a wizard. He built the Emerald City and keeps everyone in green spectacles.", beat: "The false mentor: a good man and a bad wizard." },
      { title: "The Winged Monkeys", guide: 0.5, note: "A band of flying monkeys bound to obey whoever holds the Golden Cap three times. Their King tells how they came to be bound.", beat: "A force that serves whoever holds the charm." },
    ],
  },
  {
    label: "Kansas",
    scenes: [
      { title: "Aunt Em", guide: 0.8, note: "Dorothy's aunt, worn grey by the prairie, who never smiled until Dorothy came home.", beat: "Home as a person." },
      { title: "Uncle Henry", guide: 0.8, note: "A stern, quiet farmer who works from morning till night and rebuilds the house after the cyclone.", beat: "Home as work and endurance." },
    ],
  },
]);

const placesBoard = boardFromActs(places, "Locations and Themes", [
  {
    label: "Locations",
    scenes: [
      { title: "The Kansas Farm", place: "The Kansas Farm", guide: 0.8, note: "A one-room house on the grey prairie with a cyclone cellar dug in the floor.", beat: "The grey world the story leaves and returns to." },
      { title: "Munchkin Country", place: "Munchkin Country", guide: 0.5, note: "The blue country of the East, freed when the house falls on its witch.", beat: "The first colour." },
      { title: "The Yellow Brick Road", place: "The Yellow Brick Road", guide: 0.5, note: "The road from Munchkin Country to the Emerald City, through fields, forest and over two ditches.", beat: "The path that gathers the company." },
      { title: "The Deadly Poppy Field", place: "The Deadly Poppy Field", guide: 0.2, note: "A scarlet field whose scent sends breathing creatures into a sleep they may never wake from.", beat: "Beauty as danger." },
      { title: "The Emerald City", place: "The Emerald City", guide: 0.3, note: "A walled city of green, where everyone wears green spectacles locked on by the Guardian of the Gates.", beat: "The seat of false power." },
      { title: "The Castle of the West", place: "The Castle of the West", guide: 0, note: "The Wicked Witch's castle in the yellow country of the Winkies.", beat: "The place of the ordeal." },
      { title: "The Dainty China Country", place: "The Dainty China Country", guide: 0.6, note: "A walled land where everything is china and nothing can bear to be moved away.", beat: "A comic mirror of the longing for home." },
      { title: "Glinda's Castle", place: "Glinda's Castle", guide: 0.1, note: "Glinda's red castle in the country of the Quadlings, at the southern edge of Oz.", beat: "Where the secret is told." },
    ],
  },
  {
    label: "Themes",
    scenes: [
      { title: "There Is No Place Like Home", guide: 0.3, note: "Dorothy never wavers in wanting Kansas, though Oz is brighter. The book honours the plain place that is one's own.", beat: "Track every choice that turns Dorothy back toward home." },
      { title: "What You Seek You Already Have", guide: 0.2, note: "Brains, heart and courage are shown in action long before the Wizard hands out his tokens.", beat: "Track each friend's gift shown before it is granted." },
      { title: "Humbug and Belief", guide: 0.4, note: "The Wizard rules by spectacle and green glasses; his gifts work because they are believed.", beat: "Track the performances of power." },
      { title: "Loyalty", guide: 0.5, note: "Dorothy loses her way home twice for Toto; her friends leave their rewards to walk south with her.", beat: "Track what each character gives up for another." },
      { title: "Power Given Back", guide: 0.6, note: "The wicked witches enslave; the good witches and Dorothy set free: the Winkies, the Monkeys, the friends.", beat: "Track who frees whom." },
    ],
  },
]);

let entry = 0;
const id = (tag: string) => `${1700000200100 + entry++}-${tag}`;

const profile = {
  [D]: [
    { id: id("d1"), type: "what", text: "To go home to Aunt Em and Uncle Henry in Kansas." },
    { id: id("d2"), type: "need", text: "To learn that the power to get home was hers from the start." },
    { id: id("d3"), type: "strategy", text: "Ask the one with power, and help whoever she meets on the way." },
  ],
  [S]: [
    { id: id("s1"), type: "what", text: "Brains, so that he will not be a fool." },
    { id: id("s2"), type: "lie", text: "Thinking is something you are given, not something you do." },
  ],
  [T]: [
    { id: id("t1"), type: "what", text: "A heart, so that he can love again." },
    { id: id("t2"), type: "ghosts", text: "The Munchkin girl he was to marry, lost when the enchanted axe took him limb by limb." },
  ],
  [L]: [
    { id: id("l1"), type: "what", text: "Courage, so that he can be truly King of Beasts." },
    { id: id("l2"), type: "fear", text: "That every creature will see his roar is empty." },
  ],
  [W]: [
    { id: id("w1"), type: "what", text: "To keep his secret, and one day to get back to Omaha." },
    { id: id("w2"), type: "strategy", text: "Spectacle: a great Head, a Beast, a Ball of Fire, and everyone in green glasses." },
  ],
  [WW]: [
    { id: id("ww1"), type: "what", text: "The silver shoes and their power." },
    { id: id("ww2"), type: "fear", text: "The dark, and water." },
  ],
  [Gl]: [
    { id: id("g1"), type: "what", text: "The Golden Cap, to set the Winged Monkeys free." },
    { id: id("g2"), type: "strategy", text: "Tell the truth and give power back to those it was taken from." },
  ],
};

export const wizardOfOz: StoryExample = {
  title: "The Wizard of Oz",
  medium: "Movies",
  description:
    "The novel's twenty-four chapters in one track, grouped under the twelve stages of the hero's journey, each with two stacked beats, plus boards for its people and its places and themes. Shows how a quest story hands each companion the quality he believes he lacks.",
  planners: [novelBoard, characterBoard, placesBoard],
  charProfiles: profile,
  charBios: {
    [D]: { age: "10", gender: "Female", pronouns: "she/her", nationality: "American", occupation: "Farm girl" },
    [S]: { age: "A few days", gender: "Male", pronouns: "he/him", occupation: "Scarecrow, later ruler of the Emerald City" },
    [T]: { gender: "Male", pronouns: "he/him", occupation: "Woodman, later ruler of the Winkies" },
    [L]: { gender: "Male", pronouns: "he/him", occupation: "Later King of the Beasts of the forest" },
    [W]: { gender: "Male", pronouns: "he/him", nationality: "American, born in Omaha", occupation: "Ventriloquist and balloonist" },
    [WW]: { gender: "Female", pronouns: "she/her", occupation: "Ruler of the Winkies" },
    [Gl]: { gender: "Female", pronouns: "she/her", occupation: "Good Witch of the South, ruler of the Quadlings" },
  },
  charFacts: {
    [D]: [{ id: id("fd"), cat: "witnessed", text: "Saw the Wicked Witch of the East crushed under her house." }],
    [S]: [{ id: id("fs"), cat: "health", text: "Cannot be hurt, tired or hungry; can be scattered and restuffed." }],
    [T]: [{ id: id("ft"), cat: "health", text: "Rusts when he weeps; carries an oil-can." }],
    [L]: [{ id: id("fl"), cat: "personality", text: "Trembles before every danger and faces it anyway." }],
    [W]: [{ id: id("fw"), cat: "secrets", text: "Is no wizard at all; came to Oz in a runaway balloon." }],
    [WW]: [{ id: id("fww"), cat: "skills", text: "Her one eye sees across her whole country like a telescope." }],
    [Gl]: [{ id: id("fg"), cat: "knowledge", text: "Knows the charm of the silver shoes." }],
  },
  charBackstory: {
    [D]: [{ id: id("bd"), cat: "family", text: "An orphan raised by her aunt and uncle on the prairie." }],
    [S]: [{ id: id("bs"), cat: "formative-event", text: "Made two days before Dorothy found him; an old crow told him he needed brains." }],
    [T]: [{ id: id("bt"), cat: "trauma", text: "His enchanted axe cut off his limbs one by one; a tinsmith replaced each." }],
    [W]: [{ id: id("bw"), cat: "turning-point", text: "His balloon ropes tangled at a circus and carried him to Oz." }],
    [Gl]: [{ id: id("bg"), cat: "obligations", text: "Has ruled the Quadlings kindly for many years." }],
  },
  locationProfiles: {
    "The Kansas Farm": {
      notes: "Uncle Henry's farm on the Kansas prairie.", photo: photo("kansas-farm"),
      entries: [{ id: id("lk"), field: "atmosphere", text: "Grey in every direction; the sun has baked the colour out of everything." }],
    },
    "Munchkin Country": {
      notes: "The blue Eastern country of Oz.", photo: photo("munchkin-country"),
      entries: [{ id: id("lm"), field: "history", text: "Enslaved by the Wicked Witch of the East until the house fell." }],
    },
    "The Yellow Brick Road": {
      notes: "The paved road to the City of Emeralds.", photo: photo("yellow-brick-road"),
      entries: [{ id: id("ly"), field: "purpose", text: "Gathers the company, one stranger at a time." }],
    },
    "The Deadly Poppy Field": {
      notes: "A great field of scarlet poppies beyond the river.", photo: photo("poppy-field"),
      entries: [{ id: id("lp"), field: "imposes", text: "Sleep on any creature that breathes." }],
    },
    "The Emerald City": {
      notes: "The walled green city at the centre of Oz.", photo: photo("emerald-city"),
      entries: [{ id: id("le"), field: "rules", text: "Everyone wears green spectacles, locked on with a golden key." }],
    },
    "The Castle of the West": {
      notes: "The Wicked Witch's castle in the yellow land of the Winkies.", photo: photo("castle-of-the-west"),
      entries: [{ id: id("lw"), field: "power", text: "The Witch's, through wolves, crows, bees, slaves and the Golden Cap." }],
    },
    "The Dainty China Country": {
      notes: "A land walled in white, where people and animals are made of china.", photo: photo("china-country"),
      entries: [{ id: id("lc"), field: "outsiders", text: "Anyone clumsy; a careless step breaks a life." }],
    },
    "Glinda's Castle": {
      notes: "The red castle of the Good Witch of the South.", photo: photo("glindas-castle"),
      entries: [{ id: id("lg"), field: "allows", text: "The truth about the silver shoes." }],
    },
  },
  storyQuestions: [
    { id: "sq-1700000200200-home", text: "Will Dorothy get home to Kansas?", type: "central", status: "answered", notes: "", raisedAt: 1, stages: [16], answeredAt: 23, charNames: [D], plannerIds: [novel] },
    { id: "sq-1700000200201-wizard", text: "Can the Great Oz really grant their wishes?", type: "central", status: "answered", notes: "", raisedAt: 1, stages: [10], answeredAt: 14, charNames: [W], plannerIds: [novel] },
    { id: "sq-1700000200202-brains", text: "Does the Scarecrow need brains at all?", type: "character", status: "answered", notes: "", raisedAt: 2, stages: [6], answeredAt: 15, charNames: [S], plannerIds: [novel] },
    { id: "sq-1700000200203-witch", text: "How can a little girl defeat the Wicked Witch?", type: "subplot", status: "answered", notes: "", raisedAt: 10, stages: [], answeredAt: 11, charNames: [D, WW], plannerIds: [novel] },
    { id: "sq-1700000200204-shoes", text: "What is the charm of the silver shoes?", type: "theme", status: "answered", notes: "", raisedAt: 1, stages: [11], answeredAt: 22, charNames: [D, Gl], plannerIds: [novel] },
  ],
  plantPayoffs: [
    { id: "pp-1700000200300-shoes", name: "The silver shoes", type: "object", status: "paid-off", notes: "", plantedAt: 1, appearances: [11], payoffAt: 22, charNames: [D], plannerIds: [novel] },
    { id: "pp-1700000200301-kiss", name: "The mark of the kiss", type: "symbol", status: "paid-off", notes: "", plantedAt: 1, appearances: [], payoffAt: 11, charNames: [D], plannerIds: [novel] },
    { id: "pp-1700000200302-spectacles", name: "The green spectacles", type: "object", status: "paid-off", notes: "", plantedAt: 9, appearances: [], payoffAt: 14, charNames: [W], plannerIds: [novel] },
    { id: "pp-1700000200303-cap", name: "The Golden Cap", type: "object", status: "paid-off", notes: "", plantedAt: 11, appearances: [13, 21], payoffAt: 22, charNames: [D, Gl], plannerIds: [novel] },
    { id: "pp-1700000200304-toto", name: "Dorothy goes back for Toto", type: "event", status: "paid-off", notes: "", plantedAt: 0, appearances: [], payoffAt: 16, charNames: [D], plannerIds: [novel] },
  ],
  knowledgeItems: [
    { id: "kn-1700000200400-water", name: "Water destroys the Wicked Witch", type: "reveal", status: "resolved", notes: "", raisedAt: 11, stages: [], resolvedAt: 11, plannerIds: [novel] },
    { id: "kn-1700000200401-humbug", name: "The Wizard is a humbug from Omaha", type: "reveal", status: "resolved", notes: "", raisedAt: 9, stages: [10], resolvedAt: 14, plannerIds: [novel] },
    { id: "kn-1700000200402-gifts", name: "The friends already had brains, heart and courage", type: "reframe", status: "resolved", notes: "", raisedAt: 4, stages: [6, 20], resolvedAt: 15, plannerIds: [novel] },
    { id: "kn-1700000200403-shoes", name: "The shoes could have taken her home on the first day", type: "realisation", status: "resolved", notes: "", raisedAt: 22, stages: [], resolvedAt: 22, plannerIds: [novel] },
    { id: "kn-1700000200404-monkeys", name: "The Winged Monkeys must obey the Cap three times", type: "foreshadowing", status: "resolved", notes: "", raisedAt: 13, stages: [], resolvedAt: 21, plannerIds: [novel] },
  ],
  cmmState: {
    groups: [
      { id: "grp-1700000200500", name: "The seekers", chars: [S, T, L] },
      { id: "grp-1700000200501", name: "The powers of Oz", chars: [W, WW, Gl] },
    ],
    links: [
      {
        id: "link-1700000200600", groupId: "grp-1700000200500", linkType: "mirror", name: "Gifts already held", notes: "", isWritten: true,
        entries: [
          { char: S, type: "what", entryId: profile[S][0].id },
          { char: T, type: "what", entryId: profile[T][0].id },
          { char: L, type: "what", entryId: profile[L][0].id },
        ],
      },
      {
        id: "link-1700000200601", groupId: "grp-1700000200501", linkType: "clash", name: "Spectacle against truth", notes: "", isWritten: true,
        entries: [
          { char: W, type: "strategy", entryId: profile[W][1].id },
          { char: Gl, type: "strategy", entryId: profile[Gl][1].id },
        ],
      },
    ],
  },
  charRelTree: {
    relationships: [
      { id: "rel-1700000200700", chars: [D, S], label: "Companions", type: "other", customTypeLabel: "Friendship" },
      { id: "rel-1700000200701", chars: [D, T], label: "Companions", type: "other", customTypeLabel: "Friendship" },
      { id: "rel-1700000200702", chars: [D, L], label: "Companions", type: "other", customTypeLabel: "Friendship" },
      { id: "rel-1700000200703", chars: [D, WW], label: "Captive and captor", type: "antagonistic" },
      { id: "rel-1700000200704", chars: [D, W], label: "Petitioner", type: "professional" },
      { id: "rel-1700000200705", chars: [D, Gl], label: "Guide", type: "mentor" },
      { id: "rel-1700000200706", chars: [W, WW], label: "Feared enemies", type: "antagonistic" },
    ],
    charTitles: { [D]: "The traveller", [S]: "The thinker", [T]: "The feeler", [L]: "The brave", [W]: "The humbug", [WW]: "The enemy", [Gl]: "The guide" },
    nodePositions: {
      [D]: { x: 320, y: 240 }, [S]: { x: 140, y: 120 }, [T]: { x: 140, y: 360 }, [L]: { x: 320, y: 440 },
      [W]: { x: 520, y: 100 }, [WW]: { x: 560, y: 300 }, [Gl]: { x: 320, y: 40 },
    },
    clusters: [],
  },
  storyDateZones: [
    { id: kansas, name: "Kansas", color: "#94a3b8", sortKey: 10 },
    { id: road, name: "The road to the City", color: "#eab308", sortKey: 20 },
    { id: city, name: "In the Emerald City", color: "#22c55e", sortKey: 30 },
    { id: west, name: "The land of the West", color: "#f59e0b", sortKey: 40 },
    { id: south, name: "The journey South", color: "#ef4444", sortKey: 50 },
  ],
};
