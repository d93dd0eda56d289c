// The project the reports benchmarks open: a board of scenes with 60
// characters, 400 plants and questions, 300 matrix links and prose on every
// scene, and the reports in the order the benchmarks step through them.
import { boardId, longBoardSeed } from "../../tests/browser/fixtures/board/seed.mjs";

// Opened on Story Health, so the switches end back there.
export const reports = [
  "experience", "chars", "threads", "reader-debt", "relationships", "gravity", "structure", "craft", "sensory",
  "chapters", "locations", "chronology", "progress", "record", "dossier", "diff", "health",
];

/**
 * The board with `words` words of prose in all (120 a scene by default), in
 * the form of `longBoardSeed`; with `chapters` false its scenes are in no
 * chapter, so Chapters & Words has a line a scene.
 */
export function reportsSeed({ slots, words = slots * 120, chapters = true }) {
  const seed = longBoardSeed({ slots, tracks: 20, words });
  const stored = JSON.parse(seed.local["pv-planners-v1"]);
  const board = stored.planners[0];
  if (!chapters) board.slotChapterTags = board.slotChapterTags.map(() => null);
  const cast = Array.from({ length: 60 }, (_, k) => `Character ${k + 1}`);
  board.sceneChars = Array.from({ length: slots }, (_, i) => [cast[i % 60], cast[(i * 7 + 3) % 60], cast[(i * 13 + 5) % 60]]);
  board.slotPovChars = Array.from({ length: slots }, (_, i) => cast[i % 4]);
  board.guideCurve = Array.from({ length: slots }, (_, i) => 0.5 + 0.45 * Math.sin(i / 40));
  board.actMarkers = [Math.round(slots / 4), Math.round(slots / 2), Math.round((3 * slots) / 4)];
  seed.local["pv-planners-v1"] = JSON.stringify(stored);
  const at = (k, span) => (k * 37) % (slots - span);
  seed.local[`pp_v1_${boardId}`] = JSON.stringify(
    Array.from({ length: 200 }, (_, k) => ({
      id: `p${k}`, name: `Plant ${k}`, type: "object", status: k % 3 ? "paid-off" : "open", notes: "",
      plantedAt: at(k, 200), appearances: [at(k, 200) + 20, at(k, 200) + 60], payoffAt: k % 3 ? at(k, 200) + 150 : null,
    })),
  );
  seed.local[`pv-story-questions-v1-${boardId}`] = JSON.stringify(
    Array.from({ length: 200 }, (_, k) => ({
      id: `q${k}`, text: `Question ${k}`, type: "central", status: k % 4 ? "answered" : "open", notes: "",
      raisedAt: at(k + 7, 300), stages: [at(k + 7, 300) + 30], answeredAt: k % 4 ? at(k + 7, 300) + 250 : null,
    })),
  );
  seed.local[`pv-cmm-v1-${boardId}`] = JSON.stringify({
    groups: [],
    links: Array.from({ length: 300 }, (_, k) => ({
      id: `l${k}`, linkType: ["clash", "complement", "mirror", "trigger"][k % 4], name: `Link ${k}`, notes: "", isWritten: false,
      entries: [{ char: cast[k % 60], type: "what", entryId: `a${k}` }, { char: cast[(k * 11 + 1) % 60], type: "fear", entryId: `b${k}` }],
    })),
  });
  return seed;
}
