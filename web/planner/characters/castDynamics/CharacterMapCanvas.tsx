// The Character Map: the characters on a zoomable canvas with their
// relationships, titles and groups. Positions come from the record, or a
// circle for those without one; a drag is stored once, when it ends. Every
// change is one step of the map's own undo, which Cmd/Ctrl+Z reaches while
// the map is open.

import { useEffect, useMemo, useRef, useState, type PointerEvent as ReactPointerEvent } from "react";
import { characterColor } from "../../model/colors";
import { isUndoKey } from "../../model/undo";
import { loadCharacterPhoto } from "../characterPhoto";
import { own, withOwn } from "../recordValues";
import { relationshipTypes, type CharRelTree } from "../relationshipRecords";
import type { MapHistory } from "./mapHistory";
import {
  autoArrange,
  circlePositions,
  defaultCanvas,
  groupRect,
  handles,
  isPlaced,
  labelSize,
  pairKey,
  pairPaths,
  pathData,
  placeLabel,
  polygonOf,
  resizeRect,
  sharedScenes,
  wrapLabel,
  zoomAbout,
  type Handle,
  type LabelBox,
  type MapView,
  type Point,
  type Rect,
} from "./mapLayout";
import { drawnRelationships } from "./mapScenes";
import { MapGroups } from "./MapGroups";
import { MapSidebar } from "./MapSidebar";
import { clickToEdit, clickToLink, clickToSelect } from "./mapSelection";
import type { CastView } from "./requestedView";
import type { MotivationMatrixScreenProps } from "./screenProps";
import { ViewSwitch } from "./ViewSwitch";

export type MapMode = "normal" | "link" | "edit";

interface Props extends Pick<
  MotivationMatrixScreenProps,
  "allChars" | "charColors" | "charPhotos" | "onCharPhotosChange" | "sceneChars" | "slotTitles" | "chapterTitles" | "onGoToSlot" | "onAddOrphanScene"
> {
  tree: CharRelTree;
  onTreeChange(tree: CharRelTree): void;
  history: MapHistory<CharRelTree>;
  onView(view: CastView): void;
}

type Drag =
  | { kind: "pan"; start: Point; moved: boolean; origin: MapView }
  | { kind: "node"; name: string; start: Point; moved: boolean; origin: Point }
  | { kind: "rel"; id: string; start: Point; moved: boolean }
  | { kind: "group"; id: string; start: Point; moved: boolean; origins: Record<string, Point>; rect: Rect }
  | { kind: "resize"; id: string; handle: Handle; start: Point; moved: boolean; rect: Rect };

const nodeSize = 56;
const moveThreshold = 3;

const isTyping = (el: Element | null) =>
  el instanceof HTMLElement && (el.tagName === "INPUT" || el.tagName === "TEXTAREA" || el.tagName === "SELECT" || el.isContentEditable);

function Label({ at, box, lines }: { at: Point; box: { w: number; h: number }; lines: string[] }) {
  return (
    <g transform={`translate(${at.x} ${at.y})`} pointerEvents="none">
      <rect x={-box.w / 2} y={-box.h / 2} width={box.w} height={box.h} rx={6} fill="white" stroke="#cbd5e1" />
      {lines.map((line, i) => (
        <text key={i} data-label-line textAnchor="middle" fontSize={11} y={-box.h / 2 + 15 + i * 15}>
          {line}
        </text>
      ))}
    </g>
  );
}

export function CharacterMapCanvas(props: Props) {
  const { tree, history, allChars } = props;
  const svgRef = useRef<SVGSVGElement>(null);
  const [size, setSize] = useState<{ width: number; height: number }>(defaultCanvas);
  const [view, setView] = useState<MapView>({ x: 0, y: 0, k: 1 });
  const [mode, setMode] = useState<MapMode>("normal");
  const [selected, setSelected] = useState<string[]>([]);
  const [relId, setRelId] = useState<string | null>(null);
  const [groupId, setGroupId] = useState<string | null>(null);
  const [hoverGroup, setHoverGroup] = useState<string | null>(null);
  const [drag, setDrag] = useState<Drag | null>(null);
  const [moving, setMoving] = useState<{ positions?: Record<string, Point>; rect?: { id: string; rect: Rect } } | null>(null);
  const photoInput = useRef<HTMLInputElement>(null);
  const photoTarget = useRef<string | null>(null);
  const latest = useRef({ tree, onTreeChange: props.onTreeChange });
  latest.current = { tree, onTreeChange: props.onTreeChange };

  const known = useMemo(() => new Set(allChars), [allChars]);
  const change = (next: CharRelTree) => {
    history.save(latest.current.tree);
    latest.current.onTreeChange(next);
  };

  useEffect(() => {
    const svg = svgRef.current;
    if (!svg) return;
    const measure = () => {
      const box = svg.getBoundingClientRect();
      if (box.width > 0 && box.height > 0) setSize({ width: box.width, height: box.height });
    };
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(svg);
    // The wheel zooms the map instead of scrolling the page, which a passive listener cannot stop.
    const onWheel = (event: WheelEvent) => {
      event.preventDefault();
      const box = svg.getBoundingClientRect();
      setView((v) => zoomAbout(v, { x: event.clientX - box.left, y: event.clientY - box.top }, event.deltaY));
    };
    svg.addEventListener("wheel", onWheel, { passive: false });
    return () => {
      observer.disconnect();
      svg.removeEventListener("wheel", onWheel);
    };
  }, []);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (!isUndoKey(event) || isTyping(document.activeElement)) return;
      event.preventDefault();
      const previous = history.undo();
      if (previous) latest.current.onTreeChange(previous);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [history]);

  // Characters without a stored position go on the circle, stored once per set of them and canvas width.
  const unplaced = allChars.filter((name) => !isPlaced(own(tree.nodePositions, name)));
  const circle = useMemo(() => circlePositions(allChars, size.width, size.height), [allChars, size.width, size.height]);
  const placedFor = useRef(new Set<string>());
  const unplacedKey = `${unplaced.join("\u0000")}@${size.width}`;
  useEffect(() => {
    if (unplaced.length === 0 || placedFor.current.has(unplacedKey)) return;
    placedFor.current.add(unplacedKey);
    const { tree, onTreeChange } = latest.current;
    const added = Object.fromEntries(unplaced.map((name) => [name, circle[name]]));
    onTreeChange({ ...tree, nodePositions: { ...tree.nodePositions, ...added } });
  }, [unplacedKey]);

  const positions: Record<string, Point> = {};
  for (const name of allChars) {
    const stored = own(tree.nodePositions, name);
    positions[name] = moving?.positions?.[name] ?? (isPlaced(stored) ? stored : circle[name]);
  }

  const shared = useMemo(() => sharedScenes(allChars, props.sceneChars), [allChars, props.sceneChars]);
  const sceneCounts = useMemo(() => {
    const counts = new Map<string, number>();
    for (const chars of props.sceneChars) for (const name of new Set(chars ?? [])) counts.set(name, (counts.get(name) ?? 0) + 1);
    return counts;
  }, [props.sceneChars]);
  const drawn = drawnRelationships(tree, known);

  const focus = mode === "normal" && selected.length === 1 && relId === null ? selected[0] : null;
  const connected = new Set(focus ? [focus, ...drawn.filter(({ members }) => members.includes(focus)).flatMap(({ members }) => members)] : []);

  const toCanvas = (event: { clientX: number; clientY: number }): Point => {
    const box = svgRef.current!.getBoundingClientRect();
    return { x: event.clientX - box.left, y: event.clientY - box.top };
  };

  const begin = (event: ReactPointerEvent, next: Drag) => {
    event.stopPropagation();
    svgRef.current?.setPointerCapture?.(event.pointerId);
    setDrag(next);
  };

  const onMove = (event: ReactPointerEvent) => {
    if (!drag) return;
    const p = toCanvas(event);
    const dx = p.x - drag.start.x;
    const dy = p.y - drag.start.y;
    const moved = drag.moved || Math.hypot(dx, dy) > moveThreshold;
    if (moved !== drag.moved) setDrag({ ...drag, moved });
    if (!moved) return;
    const wx = dx / view.k;
    const wy = dy / view.k;
    if (drag.kind === "pan") setView({ ...drag.origin, x: drag.origin.x + dx, y: drag.origin.y + dy });
    else if (drag.kind === "node") setMoving({ positions: { [drag.name]: { x: drag.origin.x + wx, y: drag.origin.y + wy } } });
    else if (drag.kind === "group")
      setMoving({
        positions: Object.fromEntries(Object.entries(drag.origins).map(([n, o]) => [n, { x: o.x + wx, y: o.y + wy }])),
        rect: { id: drag.id, rect: { ...drag.rect, x: drag.rect.x + wx, y: drag.rect.y + wy } },
      });
    else if (drag.kind === "resize") setMoving({ rect: { id: drag.id, rect: resizeRect(drag.rect, drag.handle, wx, wy) } });
  };

  const clickCharacter = (name: string) => {
    if (mode === "link") setSelected((s) => clickToLink(s, name));
    else if (mode === "edit" && relId) {
      const rel = tree.relationships.find((r) => r.id === relId);
      if (rel) {
        const chars = clickToEdit(rel.chars, name);
        if (chars.length !== rel.chars.length) change({ ...tree, relationships: tree.relationships.map((r) => (r.id === relId ? { ...r, chars } : r)) });
      }
    } else {
      setRelId(null);
      setSelected((s) => clickToSelect(s, name));
    }
  };

  const onUp = () => {
    if (!drag) return;
    setDrag(null);
    const movedTo = moving;
    setMoving(null);
    if (!drag.moved) {
      if (drag.kind === "node") clickCharacter(drag.name);
      else if (drag.kind === "rel") {
        setRelId(drag.id);
        setSelected([]);
        setMode("normal");
      } else if (drag.kind === "group") setGroupId(drag.id);
      else if (drag.kind === "pan") {
        setGroupId(null);
        if (mode === "edit") setMode("normal");
        else {
          setSelected([]);
          setRelId(null);
          setMode("normal");
        }
      }
      return;
    }
    if (drag.kind === "pan" || !movedTo) return;
    const next = { ...tree, nodePositions: { ...tree.nodePositions, ...movedTo.positions } };
    if (movedTo.rect) {
      const { id, rect } = movedTo.rect;
      const keepRect = drag.kind === "resize" || tree.clusters.find((c) => c.id === id)?.manualRect;
      next.clusters = tree.clusters.map((c) => (c.id === id && keepRect ? { ...c, manualRect: rect } : c));
    }
    change(next);
  };

  const arrange = () =>
    change({ ...tree, nodePositions: { ...tree.nodePositions, ...autoArrange(allChars, props.sceneChars, size.width, size.height) } });

  const onPhoto = async (input: HTMLInputElement) => {
    const file = input.files?.[0];
    const name = photoTarget.current;
    input.value = "";
    if (!file || name === null) return;
    try {
      props.onCharPhotosChange(withOwn(props.charPhotos, name, await loadCharacterPhoto(file)));
    } catch (error) {
      window.alert(error instanceof Error && error.message ? error.message : "Upload failed.");
    }
  };

  // Relationships of a pair share their line, spread into curves; labels are placed in drawing order.
  const placed: LabelBox[] = [];
  const byPair = new Map<string, typeof drawn>();
  for (const d of drawn) {
    if (d.members.length !== 2) continue;
    const key = pairKey(d.members[0], d.members[1]);
    byPair.set(key, [...(byPair.get(key) ?? []), d]);
  }
  const lines = [...byPair.values()].flatMap((group) =>
    group.map(({ r, members }, i) => {
      const [a, b] = members;
      const path = pairPaths(a, positions[a], b, positions[b], group.length)[i];
      const lines = wrapLabel(r.label || members.join(", "));
      const box = labelSize(lines);
      const at = placeLabel(path, box, placed);
      placed.push({ ...at, ...box });
      return { r, members, d: pathData(path), label: { at, box, lines }, width: 2 + Math.min(0.28 * (shared.get(pairKey(a, b)) ?? 0), 2.5) };
    }),
  );
  const polygons = drawn
    .filter(({ members }) => members.length > 2)
    .map(({ r, members }) => {
      const { points, centre } = polygonOf(members.map((m) => positions[m]));
      const lines = wrapLabel(r.label || members.join(", "));
      return { r, members, points, label: { at: centre, box: labelSize(lines), lines } };
    });

  const faded = (members: readonly string[]) => focus !== null && !members.includes(focus);
  const typeColor = (type: string) => relationshipTypes[type]?.color ?? "#94a3b8";
  const hint =
    selected.length === 0
      ? "Select a character to highlight their connections. Select two or more to link or group them."
      : selected.length === 1
        ? `Showing ${selected[0]}'s connections. Select another character to create a link or add to a group.`
        : `${selected.join(" + ")} selected. Use the sidebar on the left to create a Link or Group.`;

  return (
    <div data-character-map className="flex min-h-0 flex-1">
      <aside className="flex w-72 shrink-0 flex-col gap-3 overflow-y-auto border-r border-card-border p-2 text-sm">
        <ViewSwitch view="tree" onView={props.onView} />
        <MapSidebar
          chars={allChars}
          tree={tree}
          change={change}
          mode={mode}
          onMode={setMode}
          selected={selected}
          onSelected={setSelected}
          relId={relId}
          onRel={(id) => {
            setRelId(id);
            if (id) setSelected([]);
          }}
          sceneChars={props.sceneChars}
          chapterTitles={props.chapterTitles}
          slotTitles={props.slotTitles}
          onGoToSlot={props.onGoToSlot}
          onAddOrphanScene={props.onAddOrphanScene}
        />
        <MapGroups chars={allChars} tree={tree} change={change} />
      </aside>
      <div className="flex min-w-0 flex-1 flex-col">
        <div className="flex flex-wrap items-center gap-1 border-b border-card-border px-2 py-1 text-xs">
          {allChars.map((name) => (
            <button
              key={name}
              type="button"
              data-map-pill={name}
              aria-pressed={selected.includes(name)}
              className="rounded-full px-2"
              style={selected.includes(name) ? { background: characterColor(name, props.charColors), color: "white" } : { border: "1px solid #cbd5e1" }}
              onClick={() => clickCharacter(name)}
            >
              {name}
            </button>
          ))}
          <span className="ml-auto" data-zoom>
            {Math.round(view.k * 100)}%
          </span>
          <button type="button" onClick={arrange}>
            Auto-arrange
          </button>
          <button
            type="button"
            disabled={history.depth === 0}
            onClick={() => {
              const previous = history.undo();
              if (previous) props.onTreeChange(previous);
            }}
          >
            Undo
          </button>
        </div>
        <p className="px-2 py-1 text-xs opacity-70">{hint}</p>
        <input ref={photoInput} type="file" accept="image/jpeg,image/png" hidden onChange={(e) => void onPhoto(e.currentTarget)} />
        <svg
          ref={svgRef}
          data-map-canvas
          className="min-h-0 flex-1 touch-none select-none"
          style={{ cursor: drag?.kind === "pan" && drag.moved ? "grabbing" : "grab" }}
          onPointerDown={(e) => begin(e, { kind: "pan", start: toCanvas(e), moved: false, origin: view })}
          onPointerMove={onMove}
          onPointerUp={onUp}
          onPointerCancel={() => {
            setDrag(null);
            setMoving(null);
          }}
        >
          <defs>
            <pattern id="map-grid" width={24} height={24} patternUnits="userSpaceOnUse">
              <circle cx={1} cy={1} r={1} fill="#cbd5e1" />
            </pattern>
          </defs>
          {drag?.moved && drag.kind !== "pan" && <rect width="100%" height="100%" fill="url(#map-grid)" />}
          <g data-map-view transform={`translate(${view.x} ${view.y}) scale(${view.k})`}>
            {tree.clusters.map((c) => {
              const members = c.chars.filter((n) => known.has(n));
              const rect = moving?.rect?.id === c.id ? moving.rect.rect : c.manualRect ?? groupRect(members.map((m) => positions[m]));
              if (!rect) return null;
              const showHandles = hoverGroup === c.id || groupId === c.id;
              return (
                <g key={c.id} data-map-group={c.id} onPointerEnter={() => setHoverGroup(c.id)} onPointerLeave={() => setHoverGroup(null)}>
                  <rect
                    x={rect.x}
                    y={rect.y}
                    width={rect.w}
                    height={rect.h}
                    rx={14}
                    fill={c.color}
                    fillOpacity={0.08}
                    stroke={c.color}
                    strokeDasharray="6 4"
                    onPointerDown={(e) =>
                      begin(e, { kind: "group", id: c.id, start: toCanvas(e), moved: false, rect, origins: Object.fromEntries(members.map((m) => [m, positions[m]])) })
                    }
                  />
                  <text x={rect.x + 10} y={rect.y + 18} fontSize={12} fontWeight={600} fill={c.color} pointerEvents="none">
                    {c.name}
                  </text>
                  {showHandles &&
                    handles.map((h) => {
                      const hx = rect.x + (h.includes("w") ? 0 : h.includes("e") ? rect.w : rect.w / 2);
                      const hy = rect.y + (h.includes("n") ? 0 : h.includes("s") ? rect.h : rect.h / 2);
                      return (
                        <rect
                          key={h}
                          data-handle={h}
                          x={hx - 5}
                          y={hy - 5}
                          width={10}
                          height={10}
                          fill="white"
                          stroke={c.color}
                          style={{ cursor: `${h}-resize` }}
                          onPointerDown={(e) => begin(e, { kind: "resize", id: c.id, handle: h, start: toCanvas(e), moved: false, rect })}
                        />
                      );
                    })}
                </g>
              );
            })}
            {polygons.map(({ r, members, points }) => (
              <polygon
                key={r.id}
                data-relationship={r.id}
                points={points.map((p) => `${p.x},${p.y}`).join(" ")}
                fill={typeColor(r.type)}
                fillOpacity={0.1}
                stroke={typeColor(r.type)}
                strokeOpacity={relId === r.id ? 1 : 0.5}
                strokeWidth={relId === r.id ? 3 : 2}
                opacity={faded(members) ? 0.15 : 1}
                onPointerDown={(e) => begin(e, { kind: "rel", id: r.id, start: toCanvas(e), moved: false })}
              />
            ))}
            {lines.map(({ r, members, d, width }) => (
              <g key={r.id} opacity={faded(members) ? 0.15 : 1}>
                <path
                  data-relationship={r.id}
                  d={d}
                  fill="none"
                  stroke={typeColor(r.type)}
                  strokeOpacity={relId === r.id ? 1 : 0.5}
                  strokeWidth={relId === r.id ? width + 1 : width}
                  onPointerDown={(e) => begin(e, { kind: "rel", id: r.id, start: toCanvas(e), moved: false })}
                />
                {r.directed &&
                  [0, 1, 2].map((i) => (
                    <path key={i} d="M -6 -4 L 5 0 L -6 4 Z" fill={typeColor(r.type)} pointerEvents="none">
                      <animateMotion dur="2.2s" repeatCount="indefinite" rotate="auto" path={d} begin={`${(-i * 2.2) / 3}s`} />
                    </path>
                  ))}
              </g>
            ))}
            {[...lines, ...polygons].map(({ r, members, label }) => (
              <g key={`label-${r.id}`} opacity={faded(members) ? 0.15 : 1}>
                <Label {...label} />
              </g>
            ))}
            {allChars.map((name, index) => {
              const p = positions[name];
              const color = characterColor(name, props.charColors);
              const photo = own(props.charPhotos, name);
              const title = own(tree.charTitles, name);
              const count = sceneCounts.get(name) ?? 0;
              const half = nodeSize / 2;
              return (
                <g
                  key={name}
                  data-node={name}
                  transform={`translate(${p.x} ${p.y})`}
                  opacity={focus !== null && !connected.has(name) ? 0.15 : 1}
                  style={{ cursor: "pointer" }}
                  onPointerDown={(e) => begin(e, { kind: "node", name, start: toCanvas(e), moved: false, origin: p })}
                >
                  {selected.includes(name) && <rect x={-half - 4} y={-half - 4} width={nodeSize + 8} height={nodeSize + 8} rx={16} fill="none" stroke={color} strokeWidth={2} />}
                  {photo ? (
                    <>
                      <clipPath id={`map-photo-${index}`}>
                        <rect x={-half} y={-half} width={nodeSize} height={nodeSize} rx={12} />
                      </clipPath>
                      <image href={photo} x={-half} y={-half} width={nodeSize} height={nodeSize} preserveAspectRatio="xMidYMid slice" clipPath={`url(#map-photo-${index})`} />
                      <rect x={-half} y={-half} width={nodeSize} height={nodeSize} rx={12} fill="none" stroke={color} strokeWidth={3} />
                    </>
                  ) : (
                    <>
                      <rect x={-half} y={-half} width={nodeSize} height={nodeSize} rx={12} fill={color} />
                      <text textAnchor="middle" dy="0.35em" fontSize={18} fontWeight={700} fill="white" pointerEvents="none">
                        {name.slice(0, 2).toUpperCase()}
                      </text>
                    </>
                  )}
                  <text textAnchor="middle" y={half + 16} fontSize={12} fontWeight={600} pointerEvents="none">
                    {name}
                  </text>
                  {title && (
                    <text data-node-title textAnchor="middle" y={half + 30} fontSize={10} fill="#64748b" pointerEvents="none">
                      {title}
                    </text>
                  )}
                  {count > 0 && (
                    <g transform={`translate(${half} ${-half})`} pointerEvents="none">
                      <circle r={10} fill="#1e293b" />
                      <text data-node-badge textAnchor="middle" dy="0.35em" fontSize={9} fill="white">
                        {count > 99 ? "99+" : count}
                      </text>
                    </g>
                  )}
                  <g
                    transform={`translate(${-half} ${half})`}
                    role="button"
                    aria-label="Change Character Photo"
                    style={{ cursor: "pointer" }}
                    onPointerDown={(e) => e.stopPropagation()}
                    onClick={() => {
                      photoTarget.current = name;
                      photoInput.current?.click();
                    }}
                  >
                    <title>Change Character Photo</title>
                    <circle r={9} fill="white" stroke="#94a3b8" />
                    <text textAnchor="middle" dy="0.35em" fontSize={9} pointerEvents="none">
                      📷
                    </text>
                  </g>
                </g>
              );
            })}
          </g>
        </svg>
      </div>
    </div>
  );
}
