import type { ReactNode } from "react";

interface Drawing {
  width: number;
  height: number;
  paths: ReactNode;
}

const drawings: Readonly<Record<number, Drawing>> = {
  [-2]: {
    width: 44,
    height: 35,
    paths: (
      <>
        <path d="M22 6 C16 2 8 2 2 4 V32 C8 30 16 30 22 34 C28 30 36 30 42 32 V4 C36 2 28 2 22 6 Z M22 6 V34" />
        <path d="M7 10 H17 M7 15 H17 M7 20 H17 M27 10 H37 M27 15 H37 M27 20 H37" />
      </>
    ),
  },
  [-4]: {
    width: 46,
    height: 29,
    paths: (
      <>
        <path d="M2 14.5 C10 2 36 2 44 14.5 C36 27 10 27 2 14.5 Z" />
        <circle cx="23" cy="14.5" r="7" />
        <circle cx="23" cy="14.5" r="2.5" />
      </>
    ),
  },
  [-6]: {
    width: 43,
    height: 39,
    paths: (
      <>
        <path d="M4 2 H39 A3 3 0 0 1 42 5 V26 A3 3 0 0 1 39 29 H16 L7 37 V29 H4 A3 3 0 0 1 1 26 V5 A3 3 0 0 1 4 2 Z" />
        <path d="M9 10 H34 M9 16 H34 M9 22 H26" />
      </>
    ),
  },
  [-7]: {
    width: 45,
    height: 41,
    paths: (
      <>
        <path d="M3 2 H27 A2 2 0 0 1 29 4 V19 A2 2 0 0 1 27 21 H12 L6 27 V21 H3 A2 2 0 0 1 1 19 V4 A2 2 0 0 1 3 2 Z" />
        <path d="M18 14 H42 A2 2 0 0 1 44 16 V31 A2 2 0 0 1 42 33 H39 V39 L33 33 H18 A2 2 0 0 1 16 31 V16 A2 2 0 0 1 18 14 Z" />
      </>
    ),
  },
  [-8]: {
    width: 32,
    height: 43,
    paths: (
      <>
        <path d="M3 2 H29 M3 41 H29" />
        <path d="M6 2 C6 14 26 16 26 21.5 C26 27 6 29 6 41 M26 2 C26 14 6 16 6 21.5 C6 27 26 29 26 41" />
      </>
    ),
  },
  [-9]: {
    width: 48,
    height: 36,
    paths: (
      <>
        <circle cx="5" cy="5" r="2.5" />
        <circle cx="5" cy="14" r="2.5" />
        <circle cx="5" cy="23" r="2.5" />
        <circle cx="5" cy="32" r="2.5" />
        <path d="M13 5 H46 M13 14 H46 M13 23 H46 M13 32 H38" />
      </>
    ),
  },
};

/** The faint line drawing at the foot of a built-in card's face. */
export function StructuralWatermark({ id }: { id: number }) {
  const drawing = drawings[id];
  if (!drawing) return null;
  return (
    <svg
      data-watermark={id}
      aria-hidden="true"
      width={drawing.width}
      height={drawing.height}
      viewBox={`0 0 ${drawing.width} ${drawing.height}`}
      fill="none"
      stroke="currentColor"
      strokeWidth="1.5"
      strokeLinecap="round"
      strokeLinejoin="round"
      className="pointer-events-none absolute left-1/2 z-0 -translate-x-1/2"
      style={{ bottom: 4, opacity: 0.07 }}
    >
      {drawing.paths}
    </svg>
  );
}
