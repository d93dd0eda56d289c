// The Character Map's viewport: the canvas's measured size, and the pan and
// zoom the wheel changes about the pointer.

import { useEffect, useState, type RefObject } from "react";
import { defaultCanvas, zoomAbout, type MapView } from "./mapLayout";

export function useMapViewport(svgRef: RefObject<SVGSVGElement | null>) {
  const [size, setSize] = useState<{ width: number; height: number }>(defaultCanvas);
  const [view, setView] = useState<MapView>({ x: 0, y: 0, k: 1 });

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
  }, [svgRef]);

  return { size, view, setView };
}
