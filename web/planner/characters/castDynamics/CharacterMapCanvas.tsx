// The Character Map: the characters on a zoomable canvas with their
// relationships, titles and groups. Positions come from the record, or a
// circle for those without one; a drag is stored once, when it ends. Every
// change is one step of the map's own undo, which Cmd/Ctrl+Z reaches while
// the map is open.

import { useCallback, useEffect, useMemo, useRef, useState, type PointerEvent as ReactPointerEvent } from "react";
import { characterColor } from "../../records/colors";
import { isUndoKey } from "../../store/undo";
import { loadCharacterPhoto } from "../characterPhoto";
import { own, withOwn } from "../../records/recordValues";
import { relationshipTypes, type CharRelTree } from "../../records/relationshipRecords";
import type { MapHistory } from "./mapHistory";
import {
  autoArrange,
  circlePositions,
  groupRect,
  isPlaced,
  resizeRect,
  sharedScenes,
  type Handle,
  type MapView,
  type Point,
  type Rect,
} from "./mapLayout";
import { mapDrawing } from "./mapDrawing";
import { drawnRelationships } from "./mapScenes";
import { MapCluster } from "./MapCluster";
import { MapGroups } from "./MapGroups";
import { MapLabel, MapLine, MapNode } from "./MapNode";
import { MapSidebar, type MapMode } from "./MapSidebar";
import { MapToolbar } from "./MapToolbar";
import { clickToEdit, clickToLink, clickToSelect } from "./mapSelection";
import type { CastView } from "./requestedView";
import type { MotivationMatrixScreenProps } from "./screenProps";
import { useMapViewport } from "./useMapViewport";
import { ViewSwitch } from "./ViewSwitch";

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

type Moving = { positions?: Record<string, Point>; rect?: { id: string; rect: Rect } };

const moveThreshold = 3;

const isTyping = (el: Element | null) =>
  el instanceof HTMLElement && (el.tagName === "INPUT" || el.tagName === "TEXTAREA" || el.tagName === "SELECT" || el.isContentEditable);

export function CharacterMapCanvas(props: Props) {
  const { tree, history, allChars } = props;
  const svgRef = useRef<SVGSVGElement>(null);
  const { size, view, setView } = useMapViewport(svgRef);
  const [mode, setMode] = useState<MapMode>("normal");
  const [selected, setSelected] = useState<string[]>([]);
  const [relId, setRelId] = useState<string | null>(null);
  const [groupId, setGroupId] = useState<string | null>(null);
  const [hoverGroup, setHoverGroup] = useState<string | null>(null);
  // The drag and what it has moved live in refs as well, so pointer events that come before a render see them.
  const [drag, setDragState] = useState<Drag | null>(null);
  const [moving, setMovingState] = useState<Moving | null>(null);
  const dragRef = useRef<Drag | null>(null);
  const movingRef = useRef<Moving | null>(null);
  const setDrag = useCallback((next: Drag | null) => {
    dragRef.current = next;
    setDragState(next);
  }, []);
  const setMoving = (next: Moving | null) => {
    movingRef.current = next;
    setMovingState(next);
  };
  const photoInput = useRef<HTMLInputElement>(null);
  const photoTarget = useRef<string | null>(null);
  const latest = useRef({ tree, onTreeChange: props.onTreeChange });
  latest.current = { tree, onTreeChange: props.onTreeChange };

  const known = useMemo(() => new Set(allChars), [allChars]);
  const change = useCallback(
    (next: CharRelTree) => {
      history.save(latest.current.tree);
      latest.current.onTreeChange(next);
    },
    [history],
  );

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

  const positions = useMemo(() => {
    return Object.fromEntries(
      allChars.map((name) => {
        const stored = own(tree.nodePositions, name);
        return [name, own(moving?.positions, name) ?? (isPlaced(stored) ? stored : own(circle, name))];
      }),
    ) as Record<string, Point>;
  }, [allChars, tree.nodePositions, moving, circle]);

  const shared = useMemo(() => sharedScenes(allChars, props.sceneChars), [allChars, props.sceneChars]);
  const sceneCounts = useMemo(() => {
    const counts = new Map<string, number>();
    for (const chars of props.sceneChars) for (const name of new Set(chars ?? [])) counts.set(name, (counts.get(name) ?? 0) + 1);
    return counts;
  }, [props.sceneChars]);
  const drawn = useMemo(() => drawnRelationships(tree, known), [tree, known]);

  const focus = mode === "normal" && selected.length === 1 && relId === null ? selected[0] : null;
  const connected = new Set(focus ? [focus, ...drawn.filter(({ members }) => members.includes(focus)).flatMap(({ members }) => members)] : []);

  const toCanvas = useCallback((event: { clientX: number; clientY: number }): Point => {
    const box = svgRef.current!.getBoundingClientRect();
    return { x: event.clientX - box.left, y: event.clientY - box.top };
  }, []);

  const begin = useCallback((event: ReactPointerEvent, next: Drag) => {
    event.stopPropagation();
    try {
      svgRef.current?.setPointerCapture(event.pointerId);
    } catch {
      // A pointer the engine does not track (a scripted one) cannot be captured; the canvas's own events still follow it.
    }
    setDrag(next);
  }, [setDrag]);
  const nodeDown = useCallback(
    (name: string, at: Point, event: ReactPointerEvent) => begin(event, { kind: "node", name, start: toCanvas(event), moved: false, origin: at }),
    [begin, toCanvas],
  );
  const relDown = useCallback((id: string, event: ReactPointerEvent) => begin(event, { kind: "rel", id, start: toCanvas(event), moved: false }), [begin, toCanvas]);
  const pickPhoto = useCallback((name: string) => {
    photoTarget.current = name;
    photoInput.current?.click();
  }, []);
  const selectRel = useCallback((id: string | null) => {
    setRelId(id);
    if (id) setSelected([]);
  }, []);

  const onMove = (event: ReactPointerEvent) => {
    const drag = dragRef.current;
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
    const drag = dragRef.current;
    if (!drag) return;
    setDrag(null);
    const movedTo = movingRef.current;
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

  const { lines, polygons } = useMemo(() => mapDrawing(drawn, positions, shared), [drawn, positions, shared]);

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
          onRel={selectRel}
          sceneChars={props.sceneChars}
          chapterTitles={props.chapterTitles}
          slotTitles={props.slotTitles}
          onGoToSlot={props.onGoToSlot}
          onAddOrphanScene={props.onAddOrphanScene}
        />
        <MapGroups chars={allChars} tree={tree} change={change} />
      </aside>
      <div className="flex min-w-0 flex-1 flex-col">
        <MapToolbar
          chars={allChars}
          selected={selected}
          charColors={props.charColors}
          zoom={view.k}
          canUndo={history.depth > 0}
          onCharacter={clickCharacter}
          onArrange={arrange}
          onUndo={() => {
            const previous = history.undo();
            if (previous) props.onTreeChange(previous);
          }}
        />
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
              return (
                <MapCluster
                  key={c.id}
                  cluster={c}
                  rect={rect}
                  showHandles={hoverGroup === c.id || groupId === c.id}
                  onHover={setHoverGroup}
                  onFrameDown={(e) =>
                    begin(e, { kind: "group", id: c.id, start: toCanvas(e), moved: false, rect, origins: Object.fromEntries(members.map((m) => [m, positions[m]])) })
                  }
                  onHandleDown={(h, e) => begin(e, { kind: "resize", id: c.id, handle: h, start: toCanvas(e), moved: false, rect })}
                />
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
                onPointerDown={(e) => relDown(r.id, e)}
              />
            ))}
            {lines.map(({ r, members, d, width }) => (
              <MapLine key={r.id} id={r.id} d={d} color={typeColor(r.type)} width={width} selected={relId === r.id} faded={faded(members)} directed={r.directed === true} onDown={relDown} />
            ))}
            {[...lines, ...polygons].map(({ r, members, label }) => (
              <MapLabel key={`label-${r.id}`} x={label.at.x} y={label.at.y} w={label.box.w} h={label.box.h} text={label.lines.join("\n")} faded={faded(members)} />
            ))}
            {allChars.map((name, index) => (
              <MapNode
                key={name}
                name={name}
                index={index}
                x={positions[name].x}
                y={positions[name].y}
                color={characterColor(name, props.charColors)}
                photo={own(props.charPhotos, name)}
                title={own(tree.charTitles, name)}
                scenes={sceneCounts.get(name) ?? 0}
                selected={selected.includes(name)}
                faded={focus !== null && !connected.has(name)}
                onDown={nodeDown}
                onPickPhoto={pickPhoto}
              />
            ))}
          </g>
        </svg>
      </div>
    </div>
  );
}
