// The round buttons beside the beat writer's window that move to the
// previous or the next beat of the board, above the window where it widens
// over them with its side panels.

export function BeatNavButton({ step, beatTitle, onClick }: { step: 1 | -1; beatTitle?: string | null; onClick(): void }) {
  const previous = step === -1;
  return (
    <button
      type="button"
      className={`absolute z-10 ${previous ? "left-4" : "right-4"} h-10 w-10 rounded-full bg-white/90 text-lg text-slate-900 shadow`}
      title={previous ? `← ${beatTitle || "Previous beat"}` : `${beatTitle || "Next beat"} →`}
      aria-label={previous ? "Previous beat" : "Next beat"}
      onClick={onClick}
    >
      {previous ? "←" : "→"}
    </button>
  );
}
