// The two icon buttons in a card's notes field; both open the beat writer.

function WriterIconButton({ label, path, onOpen }: { label: string; path: string; onOpen: () => void }) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      className="shrink-0 opacity-50 hover:opacity-100"
      onMouseDown={(event) => event.stopPropagation()}
      onClick={(event) => (event.stopPropagation(), onOpen())}
    >
      <svg width="12" height="12" viewBox="0 0 12 12" fill="none" stroke="currentColor" aria-hidden="true">
        <path d={path} />
      </svg>
    </button>
  );
}

/** The open-book drawing, on a 12-unit grid. */
export const bookIconPath = "M6 2.5C4.5 1.5 2.5 1.5 1 2v8c1.5-.5 3.5-.5 5 .5 1.5-1 3.5-1 5-.5V2c-1.5-.5-3.5-.5-5 .5zM6 2.5v8";

export function BookButton({ onOpen }: { onOpen: () => void }) {
  return (
    <WriterIconButton
      label="Expand notes"
      path={bookIconPath}
      onOpen={onOpen}
    />
  );
}

export function PenButton({ onOpen }: { onOpen: () => void }) {
  return <WriterIconButton label="Open Beat Writer" path="M8.5 1.5l2 2L4 10H2V8z" onOpen={onOpen} />;
}
