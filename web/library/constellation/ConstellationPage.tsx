// The technique constellation: every technique a star in a force-directed
// graph whose links are the techniques' relations. A click on a star selects
// it (the earlier one becomes a hop), the panel shows its detail and
// connections, and "Open full card →" shows the full card.

import { forceCollide } from "d3-force";
import { useEffect, useMemo, useRef, useState } from "react";
import ForceGraph2D, { type ForceGraphMethods, type LinkObject, type NodeObject } from "react-force-graph-2d";
import { getJson } from "../serviceJson";
import {
  back,
  clusterMembers,
  clustersOf,
  clusterStep,
  endId,
  graphOf,
  neighbourSets,
  newConstellationToast,
  nodeRadius,
  noSelection,
  select,
  type GraphLink,
  type GraphNode,
  type Selection,
} from "./constellationGraph";
import { DetailPanel } from "./DetailPanel";
import { linkStyle, paintLabels, paintPointerArea, paintStar, type PaintState } from "./starPainting";
import { Starfield } from "./Starfield";
import { TechniqueModal } from "../cards/TechniqueModal";
import { techniqueDetailOf, type TechniqueDetail } from "./techniqueDetail";

const stages = ["All", "Development", "Structure", "Refining", "Polishing"] as const;
type Stage = (typeof stages)[number];
type Methods = ForceGraphMethods<NodeObject<GraphNode>, LinkObject<GraphNode>>;

const toastMs = 3500;
const forcesDelayMs = 500;
const forcesRetryMs = 300;
const forcesRetries = 30;

export function ConstellationPage() {
  const [graph, setGraph] = useState<{ nodes: GraphNode[]; links: GraphLink[] } | null>(null);
  const [selection, setSelection] = useState<Selection>(noSelection);
  const [stage, setStage] = useState<Stage>("All");
  const [space, setSpace] = useState(true);
  const [detail, setDetail] = useState<TechniqueDetail | null>(null);
  const [overlay, setOverlay] = useState<number | null>(null);
  const [toast, setToast] = useState<string | null>(null);
  const [rested, setRested] = useState(0);
  const [size, setSize] = useState({ width: 800, height: 600 });
  const area = useRef<HTMLDivElement>(null);
  const view = useRef<Methods | undefined>(undefined);
  const selectedNow = useRef<number | null>(null);
  selectedNow.current = selection.selected;
  const lastBackgroundClick = useRef(0);

  useEffect(() => {
    let wanted = true;
    void getJson("/api/techniques/graph").then((answer) => {
      if (wanted && answer?.ok) setGraph(graphOf(answer.body));
    });
    return () => void (wanted = false);
  }, []);

  useEffect(() => {
    const element = area.current;
    if (!element) return;
    const follow = () => setSize({ width: element.clientWidth, height: element.clientHeight });
    follow();
    const observer = new ResizeObserver(follow);
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  // The forces go on once the graph view has the data; until it is ready, the page tries again.
  useEffect(() => {
    if (!graph) return;
    let tries = 0;
    let timer = setTimeout(function apply() {
      const methods = view.current;
      if (!methods) {
        if (++tries <= forcesRetries) timer = setTimeout(apply, forcesRetryMs);
        return;
      }
      const charge = methods.d3Force("charge") as unknown as { strength(v: number): { distanceMax(v: number): void } } | undefined;
      charge?.strength(-300).distanceMax(500);
      const link = methods.d3Force("link") as unknown as { distance(v: number): { strength(v: number): void } } | undefined;
      link?.distance(120).strength(0.15);
      methods.d3Force(
        "collide",
        forceCollide<GraphNode>((node) => nodeRadius(node.val) + 6)
          .strength(0.85)
          .iterations(3) as never,
      );
      methods.d3ReheatSimulation();
    }, forcesDelayMs);
    return () => clearTimeout(timer);
  }, [graph]);

  useEffect(() => {
    if (toast === null) return;
    const timer = setTimeout(() => setToast(null), toastMs);
    return () => clearTimeout(timer);
  }, [toast]);

  // Neighbours and clusters are read again whenever the layout comes to rest.
  const { neighbours, clusters } = useMemo(() => {
    const links = graph?.links ?? [];
    return { neighbours: neighbourSets(links), clusters: clustersOf((graph?.nodes ?? []).map((n) => n.id), links) };
  }, [graph, rested]);

  const nodeById = useMemo(() => new Map((graph?.nodes ?? []).map((n) => [n.id, n])), [graph]);

  const choose = (next: Selection) => {
    const previous = selection.selected;
    const node = next.selected === null ? undefined : nodeById.get(next.selected);
    setSelection(next);
    if (!node) return setDetail(null);
    if (previous !== null && clusters.get(previous) !== clusters.get(node.id)) setToast(newConstellationToast(node));
    const methods = view.current;
    if (methods && node.x !== undefined && node.y !== undefined) {
      methods.centerAt(node.x, node.y, 700);
      if (methods.zoom() < 2.5) methods.zoom(2.5, 700);
    }
    setDetail(null);
    // A detail that arrives after another star was chosen is dropped.
    void getJson(`/api/techniques/${Math.trunc(node.id)}`).then((answer) => {
      if (selectedNow.current === node.id && answer?.ok) setDetail(techniqueDetailOf(answer.body));
    });
  };
  const selectNode = (id: number, push: boolean) => choose(select(selection, id, push));

  const members = selection.selected === null ? [] : clusterMembers(graph?.nodes ?? [], clusters, selection.selected);
  const paint: PaintState = {
    selected: selection.selected,
    neighbours: selection.selected === null ? new Set() : (neighbours.get(selection.selected) ?? new Set()),
    inStage: (node) => stage === "All" || node.storyStage === stage,
    space,
  };
  const paintRef = useRef(paint);
  paintRef.current = paint;

  const touches = (link: GraphLink) => selection.selected !== null && (endId(link.source) === selection.selected || endId(link.target) === selection.selected);
  const overlayMembers = overlay !== null ? clusterMembers(graph?.nodes ?? [], clusters, overlay) : [];
  const stepOverlay = (step: 1 | -1) => {
    const next = overlay !== null && clusterStep(overlayMembers, overlay, step);
    if (next) setOverlay(next.id);
  };

  const chip = (on: boolean) => `rounded-full px-2.5 py-0.5 text-xs font-semibold ${on ? "bg-sky-700 text-white" : space ? "text-slate-300 hover:bg-white/10" : "text-slate-600 hover:bg-black/5"}`;
  return (
    <div data-constellation className="flex flex-col" style={{ height: "calc(100vh - 57px)" }}>
      <div className={`flex items-center gap-2 px-4 py-2 text-sm ${space ? "bg-[#030812] text-slate-300" : "bg-[#dce0e8] text-slate-700"}`}>
        <span className="text-xs font-semibold uppercase tracking-wide">Stage</span>
        {stages.map((s) => (
          <button key={s} type="button" aria-pressed={stage === s} className={chip(stage === s)} onClick={() => setStage(s)}>
            {s}
          </button>
        ))}
        <button type="button" title={space ? "Switch to light mode" : "Switch to space mode"} className="ml-4 rounded px-2 py-0.5 text-xs" onClick={() => setSpace(!space)}>
          {space ? "✦ Space Mode" : "☀ Light Mode"}
        </button>
        <button type="button" title="Zoom to fit all nodes" className="rounded px-2 py-0.5 text-xs" onClick={() => view.current?.zoomToFit(600)}>
          ⊞ Full Constellation
        </button>
        <span className="ml-auto text-xs opacity-80">{graph ? `${graph.nodes.length} techniques · ${graph.links.length} connections` : ""}</span>
      </div>
      <div ref={area} data-graph-area className="relative min-h-0 flex-1 overflow-hidden" style={{ background: space ? "#030812" : "#dce0e8" }}>
        {space && <Starfield width={size.width} height={size.height} />}
        {graph === null ? (
          <p className={`absolute inset-0 flex items-center justify-center ${space ? "text-slate-400" : "text-slate-600"}`}>Loading constellation…</p>
        ) : (
          <div className="relative">
          <ForceGraph2D<GraphNode>
            ref={view}
            graphData={graph as { nodes: GraphNode[]; links: LinkObject<GraphNode>[] }}
            width={size.width}
            height={size.height}
            nodeId="id"
            backgroundColor="rgba(0,0,0,0)"
            nodeCanvasObject={(node, ctx, zoom) => paintStar(node, ctx, zoom, paintRef.current)}
            nodePointerAreaPaint={(node, color, ctx) => paintPointerArea(node, color, ctx, paintRef.current)}
            linkColor={(link) => linkStyle(touches(link), selection.selected !== null, space).color}
            linkWidth={(link) => linkStyle(touches(link), selection.selected !== null, space).width}
            onNodeClick={(node) => selectNode(node.id, true)}
            onBackgroundClick={() => {
              const now = performance.now();
              if (now - lastBackgroundClick.current < 300) view.current?.zoomToFit(600);
              lastBackgroundClick.current = now;
            }}
            onEngineStop={() => setRested((n) => n + 1)}
            onRenderFramePost={(ctx, zoom) => paintLabels(ctx, zoom, graph.nodes, paintRef.current)}
            enableNodeDrag={false}
            cooldownTime={3000}
            d3AlphaDecay={0.015}
            d3VelocityDecay={0.4}
          />
          </div>
        )}
        {selection.selected !== null && (
          <DetailPanel
            detail={detail}
            hops={selection.hops.length}
            clusterPlace={members.length >= 2 ? { index: members.findIndex((n) => n.id === selection.selected) + 1, count: members.length } : null}
            onBack={() => choose(back(selection))}
            onClose={() => {
              setSelection(noSelection);
              setDetail(null);
            }}
            onCluster={(step) => {
              const next = clusterStep(members, selection.selected!, step);
              if (next) selectNode(next.id, false);
            }}
            onOpenCard={() => detail && setOverlay(detail.id)}
            onConnection={(id) => nodeById.has(id) && selectNode(id, true)}
          />
        )}
        {selection.selected === null && graph !== null && (
          // On a backdrop of the sky's own colour, so that stars and labels passing under it do not cross the words.
          <p className="pointer-events-none absolute inset-x-0 bottom-4 flex justify-center">
            <span className={`rounded-full px-3 py-1 text-xs ${space ? "bg-[#030812]/85 text-slate-400" : "bg-[#dce0e8]/90 text-slate-600"}`}>
              Click any node to explore · Scroll to zoom · Drag to pan
            </span>
          </p>
        )}
        {toast && (
          <div role="status" className="absolute bottom-10 left-1/2 z-30 -translate-x-1/2 rounded-full bg-slate-900/90 px-4 py-2 text-sm text-white">
            {toast}
          </div>
        )}
      </div>
      {overlay !== null && (
        <TechniqueModal
          techniqueId={overlay}
          darkMode={space}
          onClose={() => setOverlay(null)}
          onPrev={overlayMembers.length >= 2 ? () => stepOverlay(-1) : undefined}
          onNext={overlayMembers.length >= 2 ? () => stepOverlay(1) : undefined}
        />
      )}
    </div>
  );
}
