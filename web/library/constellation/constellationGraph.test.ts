// @vitest-environment node
import {
  back,
  clusterMembers,
  clustersOf,
  clusterStep,
  graphOf,
  newConstellationToast,
  noSelection,
  select,
  starLabel,
  type GraphNode,
} from "./constellationGraph";

const node = (id: number, techniqueNumber = `T-${id}`): GraphNode => ({
  id,
  name: `Star ${id}`,
  techniqueNumber,
  categoryName: "",
  storyStage: "",
  lensColor: "",
  val: 1,
});

describe("constellation selection", () => {
  it("three selections and Back twice return to the first; a third Back clears the selection", () => {
    let state = [1, 2, 3].reduce((s, id) => select(s, id, true), noSelection);
    expect(state).toEqual({ selected: 3, hops: [1, 2] });
    state = back(back(state));
    expect(state).toEqual({ selected: 1, hops: [] });
    expect(back(state)).toEqual(noSelection);
  });

  it("the cluster arrows add no hops and wrap around; a cluster of one has no arrows", () => {
    const nodes = [node(1, "T-10"), node(2, "T-9"), node(3, "T-100"), node(4)];
    const clusters = clustersOf([1, 2, 3, 4], [{ source: 1, target: 2 }, { source: 2, target: 3 }]);
    const members = clusterMembers(nodes, clusters, 1);
    expect(members.map((n) => n.techniqueNumber)).toEqual(["T-9", "T-10", "T-100"]);
    const state = select(select(noSelection, 2, true), clusterStep(members, 2, -1)!.id, false);
    expect(state).toEqual({ selected: 3, hops: [] });
    expect(clusterStep(members, 3, 1)!.id).toBe(2);
    expect(clusterStep(clusterMembers(nodes, clusters, 4), 4, 1)).toBeNull();
  });
});

describe("constellation graph", () => {
  it.each([
    ["ids", [{ source: 1, target: 2 }, { source: 3, target: 4 }, { source: 4, target: 5 }]],
    ["node objects", [{ source: { id: 1 }, target: { id: 2 } }, { source: { id: 3 }, target: { id: 4 } }, { source: { id: 4 }, target: { id: 5 } }]],
  ])("finds the clusters over links given as %s", (_, links) => {
    const clusters = clustersOf([1, 2, 3, 4, 5, 6], links);
    const groups = new Map<number, number[]>();
    for (const [id, root] of clusters) groups.set(root, [...(groups.get(root) ?? []), id]);
    expect([...groups.values()]).toEqual([[1, 2], [3, 4, 5], [6]]);
  });

  it("keeps only links between nodes of the answer, without self-links", () => {
    const graph = graphOf({
      nodes: [{ id: 1, name: "A" }, { id: 2, name: "B" }, { id: "x" }],
      links: [{ source: 1, target: 2 }, { source: 1, target: 99 }, { source: 2, target: 2 }, { source: "1", target: 2 }],
    });
    expect(graph.nodes.map((n) => n.id)).toEqual([1, 2]);
    expect(graph.links).toEqual([{ source: 1, target: 2 }]);
  });

  it.each([
    ["a name of 30 characters stays whole", "x".repeat(30), "x".repeat(30)],
    ["a longer one is cut to 29 and an ellipsis", "x".repeat(31), "x".repeat(29) + "…"],
  ])("labels: %s", (_, name, label) => {
    expect(starLabel(name)).toBe(label);
  });

  it.each([
    ["a stage", { storyStage: "Structure", categoryName: "Hooks" }, "Entering a new constellation: Structure"],
    ["only a category", { storyStage: "", categoryName: "Hooks" }, "Entering a new constellation: Hooks"],
    ["neither", { storyStage: "", categoryName: "" }, "Entering a new constellation: new region"],
  ])("the toast for a node with %s", (_, fields, text) => {
    expect(newConstellationToast(fields)).toBe(text);
  });
});
