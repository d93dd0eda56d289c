// The sprint's audio cues, drawn on one audio context made on first use.
// Without an audio interface the chimes are silent.

import type { SprintChimes } from "./sprintTimer";

let context: AudioContext | null | undefined;

function sharedAudioContext(): AudioContext | null {
  if (context === undefined) {
    try {
      context = typeof AudioContext === "function" ? new AudioContext() : null;
    } catch {
      context = null;
    }
  }
  if (context?.state === "suspended") void context.resume().catch(() => {});
  return context;
}

interface Tone {
  at: number;
  frequency: number;
  peak: number;
  /** Seconds to reach the peak linearly; 0 sets it at once. */
  rise: number;
  /** Seconds, from the tone's start, at which the gain has fallen to 0.001. */
  fall: number;
  stop: number;
}

function play(tones: readonly Tone[]): void {
  const audio = sharedAudioContext();
  if (!audio) return;
  const t0 = audio.currentTime;
  for (const tone of tones) {
    const start = t0 + tone.at;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = "sine";
    oscillator.frequency.value = tone.frequency;
    if (tone.rise > 0) {
      gain.gain.setValueAtTime(0, start);
      gain.gain.linearRampToValueAtTime(tone.peak, start + tone.rise);
    } else {
      gain.gain.setValueAtTime(tone.peak, start);
    }
    gain.gain.exponentialRampToValueAtTime(0.001, start + tone.fall);
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(start);
    oscillator.stop(start + tone.stop);
  }
}

const beeps = (times: readonly number[], tone: Omit<Tone, "at">) => times.map((at) => ({ ...tone, at }));

export const sprintChimes: SprintChimes = {
  start: () => play(beeps([0, 0.18, 0.36], { frequency: 1100, peak: 0.22, rise: 0, fall: 0.07, stop: 0.08 })),
  checkin: () => play(beeps([0, 0.38, 0.76, 1.14], { frequency: 660, peak: 0.14, rise: 0.012, fall: 0.26, stop: 0.28 })),
  goal: () =>
    play([
      { at: 0, frequency: 1047, peak: 0.45, rise: 0.008, fall: 1.8, stop: 1.8 },
      { at: 0, frequency: 2094, peak: 0.12, rise: 0.008, fall: 0.9, stop: 0.9 },
    ]),
};
