// The canvas over the story wave on which a reached sprint goal's fireworks
// play; it ignores the mouse and calls `onDone` when the show ends.

import { useEffect, useRef } from "react";
import { fadeFactor, fireworksDurationMs, fireworksShow } from "./fireworks";

export interface SprintFireworksProps {
  onDone: () => void;
  random?: () => number;
  now?: () => number;
}

const frameClock = () => performance.now();

export function SprintFireworks({ onDone, random = Math.random, now = frameClock }: SprintFireworksProps) {
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const done = useRef(onDone);
  done.current = onDone;

  useEffect(() => {
    const canvas = canvasRef.current;
    const parent = canvas?.parentElement;
    const draw = canvas?.getContext("2d");
    if (!canvas || !draw) return;
    canvas.width = Math.max(800, parent?.clientWidth ?? 0);
    canvas.height = Math.max(160, parent?.clientHeight ?? 0);
    const show = fireworksShow(canvas.width, canvas.height, random);
    const started = now();
    let request = 0;
    const frame = () => {
      const ms = now() - started;
      draw.clearRect(0, 0, canvas.width, canvas.height);
      if (ms >= fireworksDurationMs) {
        done.current();
        return;
      }
      const factor = fadeFactor(ms);
      draw.lineCap = "round";
      for (const p of show.frame(ms)) {
        draw.globalAlpha = Math.max(0, p.alpha * factor);
        draw.strokeStyle = p.color;
        draw.lineWidth = p.width;
        draw.beginPath();
        draw.moveTo(p.px, p.py);
        draw.lineTo(p.x, p.y);
        draw.stroke();
      }
      request = requestAnimationFrame(frame);
    };
    request = requestAnimationFrame(frame);
    return () => cancelAnimationFrame(request);
  }, [random, now]);

  return (
    <canvas
      ref={canvasRef}
      data-sprint-fireworks
      className="pointer-events-none absolute inset-0"
      style={{ minWidth: 800, minHeight: 160, width: "100%", height: "100%" }}
    />
  );
}
