// The technique graph as the constellation draws it: the answer checked
// (links only between nodes of the answer, no self-links), the neighbour
// sets, the clusters (connected groups, by union-find), the walk along a
// cluster, and the texts and sizes of a star.

import { isRecord, textOf } from "../serviceJson";
import { counted } from "../../planner/text/counted";

export interface GraphNode {
  id: number;
  name: string;
  techniqueNumber: string;
  categoryName: string;
  storyStage: string;
  lensColor: string;
  val: number;
  x?: number;
  y?: number;
}

/** A link's ends are node ids, or the nodes themselves once the layout has replaced them. */
export interface GraphLink {
  source?: unknown;
  target?: unknown;
}

export const endId = (end: unknown): number | null => {
  const id = typeof end === "object" && end !== null ? (end as { id?: unknown }).id : end;
  return typeof id === "number" ? id : null;
};

/**
 * The nodes and links of a "/api/techniques/graph" answer. A link to a node
 * that is not in the answer, or from a node to itself, is dropped: the
 * layout would throw on it and take the whole page down.
 */
export function graphOf(body: unknown): { nodes: GraphNode[]; links: GraphLink[] } {
  const rawNodes = isRecord(body) && Array.isArray(body.nodes) ? body.nodes : [];
  const nodes = rawNodes
    .filter((n): n is Record<string, unknown> => isRecord(n) && typeof n.id === "number" && Number.isInteger(n.id))
    .map((n) => ({
      id: n.id as number,
      name: textOf(n.name),
      techniqueNumber: textOf(n.techniqueNumber),
      categoryName: textOf(n.categoryName),
      storyStage: textOf(n.storyStage),
      lensColor: textOf(n.lensColor),
      val: typeof n.val === "number" && Number.isFinite(n.val) ? n.val : 1,
    }));
  const ids = new Set(nodes.map((n) => n.id));
  const rawLinks = isRecord(body) && Array.isArray(body.links) ? body.links : [];
  const links = rawLinks.filter(isRecord).flatMap((l) => {
    const source = endId(l.source);
    const target = endId(l.target);
    return source !== null && target !== null && source !== target && ids.has(source) && ids.has(target) ? [{ source, target }] : [];
  });
  return { nodes, links };
}

/** Each node's neighbours: both ends of every link are neighbours of each other. */
export function neighbourSets(links: readonly GraphLink[]): Map<number, Set<number>> {
  const sets = new Map<number, Set<number>>();
  const add = (a: number, b: number) => (sets.get(a) ?? sets.set(a, new Set()).get(a)!).add(b);
  for (const link of links) {
    const a = endId(link.source);
    const b = endId(link.target);
    if (a === null || b === null) continue;
    add(a, b);
    add(b, a);
  }
  return sets;
}

/** The cluster of every node, named by one of its members: the connected components of the links. */
export function clustersOf(nodeIds: readonly number[], links: readonly GraphLink[]): Map<number, number> {
  const parent = new Map(nodeIds.map((id) => [id, id]));
  const find = (id: number): number => {
    let root = id;
    while (parent.get(root) !== root) root = parent.get(root)!;
    for (let at = id; at !== root; ) {
      const next = parent.get(at)!;
      parent.set(at, root);
      at = next;
    }
    return root;
  };
  for (const link of links) {
    const a = endId(link.source);
    const b = endId(link.target);
    if (a === null || b === null || !parent.has(a) || !parent.has(b)) continue;
    const ra = find(a);
    const rb = find(b);
    if (ra !== rb) parent.set(ra, rb);
  }
  return new Map(nodeIds.map((id) => [id, find(id)]));
}

const byNumber = (a: GraphNode, b: GraphNode) => a.techniqueNumber.localeCompare(b.techniqueNumber, undefined, { numeric: true });

/** The members of a node's cluster in technique-number order. */
export function clusterMembers(nodes: readonly GraphNode[], clusters: ReadonlyMap<number, number>, id: number): GraphNode[] {
  const cluster = clusters.get(id);
  if (cluster === undefined) return [];
  return nodes.filter((n) => clusters.get(n.id) === cluster).sort(byNumber);
}

/** The member `step` places on from `id` (−1 back, 1 on), wrapping around; null in a cluster of one. */
export function clusterStep(members: readonly GraphNode[], id: number, step: 1 | -1): GraphNode | null {
  if (members.length < 2) return null;
  const at = members.findIndex((n) => n.id === id);
  return members[(at + step + members.length) % members.length];
}

export interface Selection {
  selected: number | null;
  /** Earlier selections, the latest last. */
  hops: number[];
}

export const noSelection: Selection = { selected: null, hops: [] };

/** A click or a connection pushes the previous node onto the hops; the cluster arrows do not. */
export function select(state: Selection, id: number, push: boolean): Selection {
  const hops = push && state.selected !== null && state.selected !== id ? [...state.hops, state.selected] : state.hops;
  return { selected: id, hops };
}

/** "← Back": the last hop again, without pushing; with no hops, nothing selected. */
export function back(state: Selection): Selection {
  if (state.hops.length === 0) return noSelection;
  return { selected: state.hops[state.hops.length - 1], hops: state.hops.slice(0, -1) };
}

export const hopText = (count: number) => counted(count, "hop");

export const nodeRadius = (val: number) => 2.5 * Math.sqrt(Math.max(1, val)) + 3;

const labelLimit = 30;
export const starLabel = (name: string) => (name.length > labelLimit ? name.slice(0, labelLimit - 1) + "…" : name);

export const newConstellationToast = (node: Pick<GraphNode, "storyStage" | "categoryName">) =>
  "Entering a new constellation: " + (node.storyStage || node.categoryName || "new region");

/** The colour of a star: its own when it is a #rrggbb colour. */
export const starColor = (lensColor: string) => (/^#[0-9a-f]{6}$/i.test(lensColor) ? lensColor : "#94a3b8");
