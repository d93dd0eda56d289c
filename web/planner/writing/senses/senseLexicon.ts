// The sense word lists and the one counting rule that the beat writer's
// senses row, the story wave and the sensory report all share.

import { senseKinds, type SenseKind } from "../../records/palettes";

export const senseKeys: readonly SenseKind[] = senseKinds.map(({ key }) => key);

const rgb: Readonly<Record<SenseKind, string>> = {
  sight: "56,189,248",
  sound: "167,139,250",
  smell: "52,211,153",
  taste: "251,113,133",
  touch: "251,191,36",
};

export interface SenseColor {
  bg: string;
  bgActive: string;
  outline: string;
  wave: string;
}

export const senseColors: Readonly<Record<SenseKind, SenseColor>> = Object.fromEntries(
  senseKeys.map((key) => [
    key,
    {
      bg: `rgba(${rgb[key]},0.22)`,
      bgActive: `rgba(${rgb[key]},0.48)`,
      outline: `rgba(${rgb[key]},0.75)`,
      wave: `rgba(${rgb[key]},0.85)`,
    },
  ]),
) as Record<SenseKind, SenseColor>;

const stems = (list: string) => list.split(/,\s*/);

const senseLexicon: Readonly<Record<SenseKind, readonly string[]>> = {
  sight: stems(
    "see, saw, look, watch, glimpse, spot, notice, gaze, stare, glance, peer, observe, view, squint, blink, scan, survey, eye, regard, inspect, behold, blind, dark, light, glow, gleam, shimmer, flicker, flash, sparkle, shine, bright, brilliant, dim, faint, pale, vivid, luminous, dazzle, blur, shadow, silhouette, illuminate, lit, murky, hazy, foggy, misty, transparent, opaque, colour, color, red, orange, yellow, green, blue, pink, black, white, grey, gray, brown, golden, silver, crimson, scarlet, azure, ebony, ivory, sunlight, moonlight, lamplight, firelight, shade, outline, figure, visible, invisible, landscape, horizon, sky, cloud, movement, motion, gesture, expression, glitter, dazzling, radiant, shaded, tinted, streaked, dappled, mottled, translucent, iridescent, ghostly, smile, frown, scowl, wince, grimace, smirk, grin, tears, flame, ember, candle, lantern, torch, dawn, dusk, twilight, sunset, sunrise, glare, loom, appeared, emerged, vanished, disappeared, purple, violet, amber, teal, navy, olive, maroon, rust, copper, bronze",
  ),
  sound: stems(
    "hear, listen, sound, noise, silence, quiet, voice, whisper, murmur, shout, yell, scream, cry, laugh, sigh, moan, groan, hum, sing, ring, echo, rumble, thunder, crash, bang, crack, snap, click, tap, knock, thud, pound, drum, tick, buzz, hiss, creak, squeak, rustle, shuffle, scrape, drip, splash, rush, roar, howl, wail, screech, chime, music, melody, rhythm, loud, muffled, deafen, ringing, audible, acoustic, whistle, clatter, clang, toll, grumble, babble, chatter, drone, whir, hoot, bark, chirp, crackle, sizzle, patter, throb, jangle, clunk, boom, thump, grunt, shriek, bellow, whimper, clap, stomp, slam, rattle, reverberate, resonate, chant, silent, still, spoke, said, called, muttered, mumbled, stammered, gasped, coughed, sneeze, snore, footstep, heartbeat, exhaled, inhaled, rain, wind, storm",
  ),
  smell: stems(
    "smell, sniff, scent, odour, odor, aroma, fragrance, perfume, stench, reek, waft, whiff, acrid, musty, stale, pungent, foul, putrid, rotten, decay, smoke, smoky, burnt, earthy, floral, woody, pine, cedar, lavender, rose, vanilla, cinnamon, coffee, ammonia, bleach, gasoline, petrol, fetid, rank, fragrant, aromatic, stink, stank, stunk, dank, mildew, incense, brine, sewage, antiseptic, dusty, fresh, perfumed, reeking, malodour, fusty, rancid, sour, heady, intoxicating, herbal, spiced, inhale, exhale, sweat, blood, tobacco, leather, rust, mud, grass, ocean, sea",
  ),
  taste: stems(
    "taste, flavour, flavor, bitter, sweet, sour, salty, savory, savoury, metallic, bland, rich, tangy, acrid, spicy, mild, tart, acidic, chalky, creamy, oily, swallow, sip, bite, chew, lick, tongue, palate, gulp, devour, nausea, aftertaste, saccharine, rancid, delicious, revolting, mouthful, salivate, savour, relish, peppery, briny, umami, astringent, cloying, mouth, gag, vomit, queasiness, sugary, honeyed, brackish, vinegary, syrupy, parched, thirst, eat, ate, drink, drank, hunger, hungry, thirsty, nibble, gnaw, munch, slurp, feast, starve, meal, swallowed, tasted, dined",
  ),
  touch: stems(
    "feel, felt, touch, grip, grasp, hold, press, squeeze, stroke, brush, rub, pat, scratch, caress, rough, smooth, hard, cold, chill, warm, hot, sting, prickle, sharp, blunt, heavy, weight, pressure, tight, loose, numb, pain, ache, throb, tingle, itch, pierce, slippery, sticky, wet, dry, grainy, texture, surface, tremble, shake, vibrate, pulse, sweat, goosebump, shiver, tender, raw, bruise, sore, taut, rigid, limp, coarse, silky, bristle, velvet, gritty, damp, tepid, scald, freeze, slack, tense, stiff, supple, languid, lithe, chafe, scrape, graze, lurch, jolt, jab, clutch, finger, fingers, fingertip, thumb, palm, knuckle, wrist, skin, lips, cheek, forehead, shoulder, spine, temple, jaw, lean, reach, grab, pull, push, lift, trace, nestle, curl, wrap, cradle, clench, clasp, tuck, drape, hair, breath, comb",
  ),
};

// Short stems match only themselves; longer ones every word they begin.
const matchers = Object.fromEntries(
  senseKeys.map((key) => {
    const exact = new Set(senseLexicon[key].filter((stem) => stem.length < 4));
    const prefixes = senseLexicon[key].filter((stem) => stem.length >= 4);
    return [key, { exact, prefixes }];
  }),
) as Record<SenseKind, { exact: Set<string>; prefixes: string[] }>;

/** Whether a lower-case word matches a stem of the sense. */
export function senseMatches(word: string, sense: SenseKind): boolean {
  const { exact, prefixes } = matchers[sense];
  return exact.has(word) || prefixes.some((stem) => word.startsWith(stem));
}

/** The word rule of the sense count: runs of the letters a to z, so an apostrophe splits a word. */
export const senseWordPattern = /[a-z]+/gi;

function senseWords(text: string): string[] {
  return text.toLowerCase().match(senseWordPattern) ?? [];
}

// A word is tested against every stem once: the senses it matches, one bit
// each, are kept for the next time it is read. A book uses a few tens of
// thousands of distinct words, so the bound is seldom reached.
const wordLimit = 100_000;
const wordSenses = new Map<string, number>();

function sensesOfWord(word: string): number {
  let bits = wordSenses.get(word);
  if (bits === undefined) {
    bits = 0;
    senseKeys.forEach((key, k) => {
      if (senseMatches(word, key)) bits! |= 1 << k;
    });
    if (wordSenses.size > wordLimit) wordSenses.clear();
    wordSenses.set(word, bits);
  }
  return bits;
}

// The words of a text are read once for all five senses; a report or the
// wave asks for each sense in turn, and each then finds its count here.
// Bounded, so a board's every note fits.
const memoLimit = 8000;
const memo = new Map<string, readonly number[]>();

function countsOfText(text: string): readonly number[] {
  const known = memo.get(text);
  if (known) return known;
  const counts = senseKeys.map(() => 0);
  for (const word of senseWords(text)) {
    const bits = sensesOfWord(word);
    if (bits === 0) continue;
    for (let k = 0; k < counts.length; k++) if (bits & (1 << k)) counts[k]++;
  }
  if (memo.size > memoLimit) memo.clear();
  memo.set(text, counts);
  return counts;
}

/** How many of the text's words match the sense. */
export function countSenseWords(text: string, sense: SenseKind): number {
  return countsOfText(text)[senseKeys.indexOf(sense)];
}

/** Texts the count memo holds now. */
export function senseMemoSize(): number {
  return memo.size;
}

/** Per sense, whether any word of the text matches it. */
export function sensePresence(text: string): Record<SenseKind, boolean> {
  const counts = countsOfText(text);
  return Object.fromEntries(senseKeys.map((key, k) => [key, counts[k] > 0])) as Record<SenseKind, boolean>;
}
