// The moving sky behind the constellation in space mode: twinkling stars,
// fixed nebulae, drifting galaxies and now and then a shooting star. The
// random source is passed in, so a test can fix it.

export type Random = () => number;

interface Star {
  x: number;
  y: number;
  r: number;
  base: number;
  phase: number;
}

interface Galaxy {
  x: number;
  y: number;
  radius: number;
  color: string;
  opacity: number;
  dx: number;
  dy: number;
  rotation: number;
  spin: number;
}

interface ShootingStar {
  x: number;
  y: number;
  vx: number;
  vy: number;
  length: number;
  life: number;
  total: number;
}

export interface Sky {
  stars: Star[];
  galaxies: Galaxy[];
  shooting: ShootingStar | null;
  frame: number;
}

const nebulae = [
  [0.18, 0.28, 0.18, 0.12, "#7c3aed", 0.08],
  [0.72, 0.18, 0.22, 0.11, "#0ea5e9", 0.07],
  [0.48, 0.73, 0.2, 0.13, "#a855f7", 0.09],
  [0.84, 0.57, 0.14, 0.1, "#ec4899", 0.06],
  [0.3, 0.88, 0.16, 0.09, "#0d9488", 0.07],
] as const;

const galaxyStarts = [
  [0.1, 0.15, 0.55, "#7c3aed", 0.038, 0.00012, 0.00007, 0, 0.0003],
  [0.85, 0.25, 0.5, "#0ea5e9", 0.03, -0.00009, 0.00009, 1.2, -0.00022],
  [0.5, 0.82, 0.62, "#a855f7", 0.042, 0.00007, -0.00011, 2.5, 0.00038],
  [0.75, 0.65, 0.44, "#ec4899", 0.026, -0.0001, -0.00008, 0.8, -0.00028],
  [0.25, 0.55, 0.52, "#0d9488", 0.032, 0.00008, 0.0001, 3.1, 0.0002],
] as const;

/** A colour with an opacity as two hexadecimal digits. */
export const withOpacity = (color: string, opacity: number) =>
  color +
  Math.round(255 * Math.min(1, Math.max(0, opacity)))
    .toString(16)
    .padStart(2, "0");

export function createSky(random: Random): Sky {
  const stars = Array.from({ length: 280 }, (_, i) => ({
    x: random(),
    y: random(),
    r: i < 18 ? 2 + 1.8 * random() : 0.3 + 1.3 * random(),
    base: 0.25 + 0.75 * random(),
    phase: random() * Math.PI * 2,
  }));
  const galaxies = galaxyStarts.map(([x, y, radius, color, opacity, dx, dy, rotation, spin]) => ({ x, y, radius, color, opacity, dx, dy, rotation, spin }));
  return { stars, galaxies, shooting: null, frame: 0 };
}

const wrap = (v: number) => (v > 1.4 ? -0.4 : v < -0.4 ? 1.4 : v);

/** One frame on: galaxies drift and turn, a shooting star may start, moves, and ends. */
export function stepSky(sky: Sky, width: number, height: number, random: Random): void {
  sky.frame++;
  for (const g of sky.galaxies) {
    g.x = wrap(g.x + g.dx);
    g.y = wrap(g.y + g.dy);
    g.rotation += g.spin;
  }
  if (sky.shooting === null && random() < 0.004) sky.shooting = startShootingStar(width, height, random);
  const s = sky.shooting;
  if (s) {
    s.x += s.vx;
    s.y += s.vy;
    s.life--;
    const outside = s.x < -200 || s.y < -200 || s.x > width + 200 || s.y > height + 200;
    if (s.life <= 0 || outside) sky.shooting = null;
  }
}

function startShootingStar(width: number, height: number, random: Random): ShootingStar {
  const edge = Math.floor(random() * 4);
  const along = random();
  const [x, y] = [
    [along * width, -15],
    [width + 15, along * height],
    [along * width, height + 15],
    [-15, along * height],
  ][edge];
  const heading = Math.atan2(height / 2 - y, width / 2 - x) + (random() * 2 - 1) * 0.6;
  const speed = 9 + 9 * random();
  const total = 55 + Math.floor(65 * random());
  return { x, y, vx: Math.cos(heading) * speed, vy: Math.sin(heading) * speed, length: 80 + 160 * random(), life: total, total };
}

export function drawSky(ctx: CanvasRenderingContext2D, sky: Sky, width: number, height: number): void {
  ctx.clearRect(0, 0, width, height);
  for (const [fx, fy, rx, ry, color, opacity] of nebulae) {
    const r = Math.max(rx * width, 1);
    ctx.save();
    ctx.translate(fx * width, fy * height);
    ctx.scale(1, (ry * height) / r);
    glow(ctx, r, color, [
      [0, opacity],
      [0.45, opacity * 0.4],
      [1, 0],
    ]);
    ctx.restore();
  }
  const side = Math.min(width, height);
  for (const g of sky.galaxies) {
    ctx.save();
    ctx.translate(g.x * width, g.y * height);
    ctx.rotate(g.rotation);
    ctx.scale(1, 0.5);
    glow(ctx, Math.max(g.radius * side, 1), g.color, [
      [0, g.opacity],
      [0.35, g.opacity * 0.45],
      [0.7, g.opacity * 0.12],
      [1, 0],
    ]);
    ctx.restore();
  }
  for (const star of sky.stars) {
    const opacity = star.base * (0.7 + 0.3 * Math.sin(0.013 * sky.frame + star.phase));
    const x = star.x * width;
    const y = star.y * height;
    if (star.r >= 1.8) {
      const halo = ctx.createRadialGradient(x, y, 0, x, y, 7 * star.r);
      halo.addColorStop(0, `rgba(180,210,255,${0.22 * opacity})`);
      halo.addColorStop(1, "rgba(180,210,255,0)");
      ctx.fillStyle = halo;
      ctx.beginPath();
      ctx.arc(x, y, 7 * star.r, 0, Math.PI * 2);
      ctx.fill();
    }
    ctx.fillStyle = `rgba(225,238,255,${opacity})`;
    ctx.beginPath();
    ctx.arc(x, y, star.r, 0, Math.PI * 2);
    ctx.fill();
  }
  const s = sky.shooting;
  if (s) {
    const speed = Math.hypot(s.vx, s.vy) || 1;
    const tailX = s.x - (s.vx / speed) * s.length;
    const tailY = s.y - (s.vy / speed) * s.length;
    const line = ctx.createLinearGradient(tailX, tailY, s.x, s.y);
    line.addColorStop(0, "rgba(255,255,255,0)");
    line.addColorStop(1, `rgba(255,255,255,${(0.92 * s.life) / s.total})`);
    ctx.strokeStyle = line;
    ctx.lineWidth = 1.5;
    ctx.beginPath();
    ctx.moveTo(tailX, tailY);
    ctx.lineTo(s.x, s.y);
    ctx.stroke();
  }
}

/** A disc of radius r at the origin filled with a radial gradient of the colour at the given opacities. */
function glow(ctx: CanvasRenderingContext2D, r: number, color: string, stops: readonly (readonly [number, number])[]): void {
  const gradient = ctx.createRadialGradient(0, 0, 0, 0, 0, r);
  for (const [at, opacity] of stops) gradient.addColorStop(at, withOpacity(color, opacity));
  ctx.fillStyle = gradient;
  ctx.beginPath();
  ctx.arc(0, 0, r, 0, Math.PI * 2);
  ctx.fill();
}
