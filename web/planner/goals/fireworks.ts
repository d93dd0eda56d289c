// The fireworks of a reached sprint goal: bursts of gold particles on a
// fixed schedule, moved and faded frame by frame. The random source is given,
// so a test can replay a show.

export const fireworksPalette = [
  "#FFD700", "#FFC200", "#FFB300", "#FFCA28", "#FFFFFF", "#FFF8DC",
  "#FFFDE7", "#FF8C00", "#FFA500", "#FFB347", "#FF6B35", "#FF4500",
] as const;

interface Particle {
  x: number;
  y: number;
  px: number;
  py: number;
  vx: number;
  vy: number;
  alpha: number;
  fade: number;
  width: number;
  color: string;
}

type Burst = { at: number; kind: "ring" | "fountain"; x: number; y: number; n: number };

const bottom = 1;

/** Milliseconds after the start: kind, point as fractions of the canvas, particle count. */
export const fireworksSchedule: readonly Burst[] = [
  { at: 0, kind: "ring", x: 0.5, y: 0.35, n: 80 },
  { at: 80, kind: "fountain", x: 0.15, y: bottom, n: 60 },
  { at: 80, kind: "fountain", x: 0.85, y: bottom, n: 60 },
  { at: 200, kind: "ring", x: 0.25, y: 0.3, n: 70 },
  { at: 200, kind: "ring", x: 0.75, y: 0.3, n: 70 },
  { at: 350, kind: "fountain", x: 0.4, y: bottom, n: 65 },
  { at: 350, kind: "fountain", x: 0.6, y: bottom, n: 65 },
  { at: 500, kind: "ring", x: 0.5, y: 0.2, n: 90 },
  { at: 650, kind: "fountain", x: 0.1, y: bottom, n: 55 },
  { at: 650, kind: "fountain", x: 0.9, y: bottom, n: 55 },
  { at: 750, kind: "ring", x: 0.35, y: 0.4, n: 70 },
  { at: 750, kind: "ring", x: 0.65, y: 0.4, n: 70 },
  { at: 900, kind: "fountain", x: 0.25, y: bottom, n: 60 },
  { at: 900, kind: "fountain", x: 0.75, y: bottom, n: 60 },
  { at: 1050, kind: "ring", x: 0.5, y: 0.25, n: 100 },
  { at: 1200, kind: "fountain", x: 0.5, y: bottom, n: 80 },
  { at: 1400, kind: "ring", x: 0.2, y: 0.35, n: 65 },
  { at: 1400, kind: "ring", x: 0.8, y: 0.35, n: 65 },
];

export const fireworksDurationMs = 4000;
const fadeFromMs = 3200;

/** Drawn opacity factor: 1 until 3.2 s, then falling linearly to 0 at 4 s. */
export const fadeFactor = (ms: number) =>
  ms <= fadeFromMs ? 1 : Math.max(0, 1 - (ms - fadeFromMs) / (fireworksDurationMs - fadeFromMs));

function burst(kind: Burst["kind"], x: number, y: number, n: number, random: () => number): Particle[] {
  const color = () => fireworksPalette[Math.min(fireworksPalette.length - 1, Math.floor(random() * fireworksPalette.length))];
  return Array.from({ length: n }, (_, i) => {
    if (kind === "fountain") {
      const angle = -Math.PI * (0.1 + 0.8 * random());
      const speed = 3 + 9 * random();
      return {
        x, y, px: x, py: y,
        vx: Math.cos(angle) * speed,
        vy: Math.sin(angle) * speed,
        alpha: 0.9 + 0.1 * random(),
        fade: 0.007 + 0.01 * random(),
        width: 1.2 + 2.5 * random(),
        color: color(),
      };
    }
    const angle = (2 * Math.PI * i) / n + 0.3 * random();
    const speed = 2 + 7 * random();
    return {
      x, y, px: x, py: y,
      vx: Math.cos(angle) * speed,
      vy: Math.sin(angle) * speed - 1,
      alpha: 1,
      fade: 0.008 + 0.012 * random(),
      width: 1.5 + 3 * random(),
      color: color(),
    };
  });
}

export interface FireworksShow {
  /** Launches the bursts due by `ms`, then moves every particle one frame; the particles to draw come back. */
  frame(ms: number): Particle[];
}

export function fireworksShow(width: number, height: number, random: () => number): FireworksShow {
  let next = 0;
  let particles: Particle[] = [];
  return {
    frame(ms) {
      while (next < fireworksSchedule.length && fireworksSchedule[next].at <= ms) {
        const b = fireworksSchedule[next++];
        particles.push(...burst(b.kind, b.x * width, b.y * height, b.n, random));
      }
      particles = particles.filter((p) => p.alpha > 0.01);
      const drawn = particles.map((p) => ({ ...p }));
      for (const p of particles) {
        p.px = p.x;
        p.py = p.y;
        p.x += p.vx;
        p.y += p.vy;
        p.vy += 0.09;
        p.vx *= 0.983;
        p.alpha -= p.fade;
      }
      return drawn;
    },
  };
}
