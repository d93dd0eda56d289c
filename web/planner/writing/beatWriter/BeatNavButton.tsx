// The round buttons beside the beat writer's window that move to the
// previous or the next beat of the board. They stand in the margin the
// window leaves them, so they never cover the window's own fields.

/** The margin the window leaves on each side for a button: 8 px, the 40 px button, 8 px. */
export const beatNavRoom = 56;

export function BeatNavButton({ step, beatTitle, onClick }: { step: 1 | -1; beatTitle?: string | null; onClick(): void }) {
  const previous = step === -1;
  return (
    <button
      type="button"
      className={`absolute ${previous ? "left-2" : "right-2"} h-10 w-10 rounded-full bg-white/90 text-lg text-slate-900 shadow`}
      title={previous ? `← ${beatTitle || "Previous beat"}` : `${beatTitle || "Next beat"} →`}
      aria-label={previous ? "Previous beat" : "Next beat"}
      onClick={onClick}
    >
      {previous ? "←" : "→"}
    </button>
  );
}
