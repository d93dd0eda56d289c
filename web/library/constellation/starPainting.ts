// How the constellation paints its stars, their labels, the cluster names
// and the links, on the graph view's canvas (sizes divided by the zoom, so
// labels keep their size on screen).

import { nodeRadius, starColor, starLabel, type GraphNode } from "./constellationGraph";

export interface PaintState {
  selected: number | null;
  neighbours: ReadonlySet<number>;
  /** Nodes inside the stage filter; all when the filter is "All". */
  inStage: (node: GraphNode) => boolean;
  space: boolean;
}

const dim = (color: string) => color + "22";

/** How large a node is drawn. */
function drawnRadius(node: GraphNode, paint: PaintState): number {
  const r = nodeRadius(node.val);
  if (node.id === paint.selected) return 1.65 * r;
  return paint.neighbours.has(node.id) ? 1.2 * r : r;
}

export function paintStar(node: GraphNode, ctx: CanvasRenderingContext2D, zoom: number, paint: PaintState): void {
  const x = node.x ?? 0;
  const y = node.y ?? 0;
  const color = starColor(node.lensColor);
  const isSelected = node.id === paint.selected;
  const isNeighbour = paint.neighbours.has(node.id);
  const dimmed = paint.selected !== null ? !isSelected && !isNeighbour : !paint.inStage(node);
  const r = drawnRadius(node, paint);
  ctx.save();
  if (isSelected) {
    ctx.shadowBlur = 20;
    ctx.shadowColor = /^#[0-9a-f]{6}$/i.test(node.lensColor) ? node.lensColor : "#6366f1";
  }
  ctx.fillStyle = dimmed ? dim(color) : color;
  ctx.beginPath();
  ctx.arc(x, y, r, 0, Math.PI * 2);
  ctx.fill();
  ctx.restore();
  if (isSelected) {
    ctx.strokeStyle = "rgba(255,255,255,0.85)";
    ctx.lineWidth = 1.5 / zoom;
    ctx.beginPath();
    ctx.arc(x, y, r + 2 / zoom, 0, Math.PI * 2);
    ctx.stroke();
  }
}

/** The clickable area: a disc of the drawn radius plus 6. */
export function paintPointerArea(node: GraphNode, color: string, ctx: CanvasRenderingContext2D, paint: PaintState): void {
  ctx.fillStyle = color;
  ctx.beginPath();
  ctx.arc(node.x ?? 0, node.y ?? 0, drawnRadius(node, paint) + 6, 0, Math.PI * 2);
  ctx.fill();
}

interface Label {
  text: string;
  x: number;
  top: number;
  size: number;
  style: { font: string; box: string; bar: string; text: string };
}

/**
 * The stars' names and the cluster names, drawn over every star once the
 * stars are drawn. A star's name is shown when the zoom is at least 2, for
 * the selected star, or for its neighbours when the zoom is at least 1.3;
 * each category's name stands above its heaviest star while nothing is
 * selected and the zoom is below 1.8. Labels are placed in order of
 * importance (the selected star, its neighbours, the category names, then
 * the heavier stars first) and one that would cover a label already placed
 * is left out, so no label is drawn over another: zooming in brings the
 * ones left out back.
 */
export function paintLabels(ctx: CanvasRenderingContext2D, zoom: number, nodes: readonly GraphNode[], paint: PaintState): void {
  const ranked: { rank: number; weight: number; star: { x: number; y: number }; label: Label }[] = [];
  const nameSize = Math.max(3.5, 11 / zoom);
  for (const node of nodes) {
    const isSelected = node.id === paint.selected;
    const isNeighbour = paint.neighbours.has(node.id);
    if (!(zoom >= 2 || isSelected || (isNeighbour && zoom >= 1.3))) continue;
    const opacity = isSelected ? 0.97 : isNeighbour ? 0.88 : 0.78;
    const text = paint.space ? (isSelected ? "#e2e8f0" : "#94a3b8") : isSelected ? "#1e3a5f" : "#334155";
    ranked.push({
      rank: isSelected ? 0 : isNeighbour ? 1 : 3,
      weight: node.val,
      star: { x: node.x ?? 0, y: node.y ?? 0 },
      label: {
        text: starLabel(node.name),
        x: node.x ?? 0,
        top: (node.y ?? 0) + drawnRadius(node, paint) + 4 / zoom,
        size: nameSize,
        style: {
          font: `600 ${nameSize}px Inter, sans-serif`,
          box: paint.space ? `rgba(4,8,28,${opacity})` : `rgba(255,255,255,${opacity})`,
          bar: starColor(node.lensColor),
          text,
        },
      },
    });
  }
  if (paint.selected === null && zoom < 1.8) {
    const heaviest = new Map<string, GraphNode>();
    for (const node of nodes) {
      const best = heaviest.get(node.categoryName);
      if (node.categoryName && (!best || node.val > best.val)) heaviest.set(node.categoryName, node);
    }
    const size = Math.max(7, 13 / zoom);
    for (const [category, node] of heaviest) {
      ranked.push({
        rank: 2,
        weight: node.val,
        star: { x: node.x ?? 0, y: node.y ?? 0 },
        label: {
          text: category,
          x: node.x ?? 0,
          top: (node.y ?? 0) - nodeRadius(node.val) - 6 / zoom - size * 1.6,
          size,
          style: {
            font: `700 ${size}px Inter, sans-serif`,
            box: paint.space ? "rgba(4,8,28,0.85)" : "rgba(255,255,255,0.92)",
            bar: starColor(node.lensColor),
            text: paint.space ? "rgba(220,230,255,0.95)" : "#1e3a5f",
          },
        },
      });
    }
  }
  ranked.sort((a, b) => a.rank - b.rank || b.weight - a.weight);
  const view = viewOf(ctx);
  const placed: Box[] = [];
  const gap = 2 / zoom;
  for (const { label, star } of ranked) {
    // A star out of view takes its name along; the name of one in view is kept whole inside the view.
    if (view && (star.x < view.left || star.x > view.right || star.y < view.top || star.y > view.bottom)) continue;
    const box = inside(labelBoxOf(ctx, label, zoom), view);
    if (placed.some((other) => box.left < other.right + gap && other.left < box.right + gap && box.top < other.bottom + gap && other.top < box.bottom + gap)) continue;
    placed.push(box);
    drawLabel(ctx, label, box, zoom);
  }
}

interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

/** The part of the graph the canvas shows, in the graph's units; none when the canvas does not tell. */
function viewOf(ctx: CanvasRenderingContext2D): Box | null {
  const matrix = ctx.getTransform?.();
  if (!matrix || !ctx.canvas) return null;
  const inverse = matrix.inverse();
  const [a, b] = [inverse.transformPoint({ x: 0, y: 0 }), inverse.transformPoint({ x: ctx.canvas.width, y: ctx.canvas.height })];
  return { left: Math.min(a.x, b.x), top: Math.min(a.y, b.y), right: Math.max(a.x, b.x), bottom: Math.max(a.y, b.y) };
}

/** `box` moved the least that keeps it inside `view`. */
function inside(box: Box, view: Box | null): Box {
  if (!view) return box;
  const dx = box.left < view.left ? view.left - box.left : box.right > view.right ? Math.max(view.left - box.left, view.right - box.right) : 0;
  const dy = box.top < view.top ? view.top - box.top : box.bottom > view.bottom ? Math.max(view.top - box.top, view.bottom - box.bottom) : 0;
  return { left: box.left + dx, top: box.top + dy, right: box.right + dx, bottom: box.bottom + dy };
}

/** The rounded box a label takes: its text with padding and the colour bar at its left, centred under (or over) its star. */
function labelBoxOf(ctx: CanvasRenderingContext2D, label: Label, zoom: number): Box {
  ctx.font = label.style.font;
  const pad = 3 / zoom;
  const width = ctx.measureText(label.text).width + 2 * pad + 3 / zoom;
  const left = label.x - width / 2;
  return { left, top: label.top, right: left + width, bottom: label.top + label.size + 2 * pad };
}

function drawLabel(ctx: CanvasRenderingContext2D, label: Label, box: Box, zoom: number): void {
  const pad = 3 / zoom;
  const [width, height] = [box.right - box.left, box.bottom - box.top];
  ctx.font = label.style.font;
  ctx.fillStyle = label.style.box;
  ctx.beginPath();
  ctx.roundRect?.(box.left, box.top, width, height, 3 / zoom);
  ctx.fill();
  ctx.fillStyle = label.style.bar;
  ctx.fillRect(box.left, box.top, 3 / zoom, height);
  ctx.fillStyle = label.style.text;
  ctx.textBaseline = "top";
  ctx.fillText(label.text, box.left + 3 / zoom + pad, box.top + pad);
}

export function linkStyle(touches: boolean, selected: boolean, space: boolean): { color: string; width: number } {
  if (!selected) return { color: space ? "rgba(120,180,255,0.18)" : "rgba(44,62,80,0.10)", width: 0.5 };
  if (touches) return { color: "rgba(54,86,144,0.65)", width: 1.8 };
  return { color: space ? "rgba(120,180,255,0.06)" : "rgba(44,62,80,0.04)", width: 0.25 };
}
