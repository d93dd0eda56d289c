// The canvas behind the graph in space mode, redrawn every animation frame
// at the area's size; unmounting it (leaving space mode) stops the sky.

import { useEffect, useRef } from "react";
import { createSky, drawSky, stepSky, type Random } from "./starfield";

export function Starfield({ width, height, random = Math.random }: { width: number; height: number; random?: Random }) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const sizeNow = useRef({ width, height });
  sizeNow.current = { width, height };
  useEffect(() => {
    const ctx = canvas.current?.getContext("2d");
    if (!ctx) return;
    const sky = createSky(random);
    let frame = requestAnimationFrame(function draw() {
      const { width: w, height: h } = sizeNow.current;
      stepSky(sky, w, h, random);
      drawSky(ctx, sky, w, h);
      frame = requestAnimationFrame(draw);
    });
    return () => cancelAnimationFrame(frame);
  }, [random]);
  return <canvas ref={canvas} data-starfield width={width} height={height} className="pointer-events-none absolute inset-0" />;
}
