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
  const labelled = zoom >= 2 || isSelected || (isNeighbour && zoom >= 1.3);
  if (!labelled) return;
  const size = Math.max(3.5, 11 / zoom);
  const opacity = isSelected ? 0.97 : isNeighbour ? 0.88 : 0.78;
  const text = paint.space ? (isSelected ? "#e2e8f0" : "#94a3b8") : isSelected ? "#1e3a5f" : "#334155";
  labelBox(ctx, starLabel(node.name), x, y + r + 4 / zoom, size, zoom, {
    font: `600 ${size}px Inter, sans-serif`,
    box: paint.space ? `rgba(4,8,28,${opacity})` : `rgba(255,255,255,${opacity})`,
    bar: color,
    text,
  });
}

/** The clickable area: a disc of the drawn radius plus 6. */
export function paintPointerArea(node: GraphNode, color: string, ctx: CanvasRenderingContext2D, paint: PaintState): void {
  ctx.fillStyle = color;
  ctx.beginPath();
  ctx.arc(node.x ?? 0, node.y ?? 0, drawnRadius(node, paint) + 6, 0, Math.PI * 2);
  ctx.fill();
}

/** Per category, its heaviest node carries the category's name; only with nothing selected and the zoom below 1.8. */
export function paintClusterLabels(ctx: CanvasRenderingContext2D, zoom: number, nodes: readonly GraphNode[], paint: PaintState): void {
  if (paint.selected !== null || zoom >= 1.8) return;
  const heaviest = new Map<string, GraphNode>();
  for (const node of nodes) {
    const best = heaviest.get(node.categoryName);
    if (node.categoryName && (!best || node.val > best.val)) heaviest.set(node.categoryName, node);
  }
  const size = Math.max(7, 13 / zoom);
  for (const [category, node] of heaviest) {
    labelBox(ctx, category, node.x ?? 0, (node.y ?? 0) - nodeRadius(node.val) - 6 / zoom - size * 1.6, size, zoom, {
      font: `700 ${size}px Inter, sans-serif`,
      box: paint.space ? "rgba(4,8,28,0.85)" : "rgba(255,255,255,0.92)",
      bar: starColor(node.lensColor),
      text: paint.space ? "rgba(220,230,255,0.95)" : "#1e3a5f",
    });
  }
}

function labelBox(
  ctx: CanvasRenderingContext2D,
  label: string,
  x: number,
  top: number,
  size: number,
  zoom: number,
  style: { font: string; box: string; bar: string; text: string },
): void {
  ctx.font = style.font;
  const pad = 3 / zoom;
  const width = ctx.measureText(label).width + 2 * pad + 3 / zoom;
  const height = size + 2 * pad;
  const left = x - width / 2;
  ctx.fillStyle = style.box;
  ctx.beginPath();
  ctx.roundRect?.(left, top, width, height, 3 / zoom);
  ctx.fill();
  ctx.fillStyle = style.bar;
  ctx.fillRect(left, top, 3 / zoom, height);
  ctx.fillStyle = style.text;
  ctx.textBaseline = "top";
  ctx.fillText(label, left + 3 / zoom + pad, top + pad);
}

export function linkStyle(touches: boolean, selected: boolean, space: boolean): { color: string; width: number } {
  if (!selected) return { color: space ? "rgba(120,180,255,0.18)" : "rgba(44,62,80,0.10)", width: 0.5 };
  if (touches) return { color: "rgba(54,86,144,0.65)", width: 1.8 };
  return { color: space ? "rgba(120,180,255,0.06)" : "rgba(44,62,80,0.04)", width: 0.25 };
}
