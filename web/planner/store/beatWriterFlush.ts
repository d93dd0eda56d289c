// The open beat writer keeps its prose in the editor until it closes. The
// planner page calls `flushBeatWriter` before anything that saves, replaces or
// changes the board (file commands, board switches, board menu events, the
// window's close request), so typed prose is in the page state first.

type Flush = () => void;

const flushes = new Set<Flush>();

/** Registers a writer's flush; the returned function removes it. */
export function registerBeatWriterFlush(flush: Flush): () => void {
  flushes.add(flush);
  return () => flushes.delete(flush);
}

/** Writes the open writer's prose to its beat now; the writer stays open. */
export function flushBeatWriter(): void {
  for (const flush of [...flushes]) flush();
}
