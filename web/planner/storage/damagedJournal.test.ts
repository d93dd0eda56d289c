import type { Board } from "../records/boardRecord";
import type { MemoryBridge } from "./testing/memoryBridge";

vi.mock("../../platform/desktopBridge", () => import("./testing/memoryBridge"));

// A crash leaves the working files and the journal's segments on disk and
// local storage lost. A damaged journal (a segment gone, the newest one cut
// short) is read back as far as it is whole.

async function loadModel() {
  const bridge = await import("../../platform/desktopBridge");
  const [persistence, reload, storeModule, slots, files, notice] = await Promise.all([
    import("../store/persistence"),
    import("../store/reload"),
    import("../store/plannerStore"),
    import("../board/slotOperations"),
    import("./workingFiles"),
    import("../store/recoveryNotice"),
  ]);
  return { memory: (bridge as unknown as { memory: MemoryBridge }).memory, ...persistence, ...reload, ...storeModule, ...slots, ...files, ...notice };
}

type Model = Awaited<ReturnType<typeof loadModel>>;
let m: Model;

beforeEach(async () => {
  vi.resetModules();
  localStorage.clear();
  m = await loadModel();
  m.memory.reset();
});

const segmentPrefix = "pv-planners-journal-v1-";
const segments = () => [...m.memory.files.keys()].filter((name) => name.startsWith(segmentPrefix)).sort((a, b) => seqOf(a) - seqOf(b));
const seqOf = (name: string) => Number(/-(\d+)\.json$/.exec(name)![1]);

const board: Board = {
  id: "b1",
  name: "Draft",
  slotIds: [-1, -1, -1],
  chapterTitles: ["Part 1", null, null],
  titles: ["Storm", "", "Wreck"],
  notes: [null, null, null],
};

const words = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];
// A note long enough that each word is stored as a patch of its text, not the text whole.
const notePrefix = "The lamp room was cold and the glass had fogged over before the keeper came up:";
const typedTo = (n: number) => words.slice(0, n).join(" ");

type Store = ReturnType<Model["createPlannerStore"]>;

async function openProject(): Promise<Store> {
  const store = m.createPlannerStore();
  store.fetchCards = async () => {};
  m.startPersistence(store);
  await m.installProject(store, { boards: [board] });
  await m.flushWorkingFiles();
  return store;
}

/** One pause of the writer: the change, then its segment on disk. */
async function pause(store: Store, change: (state: ReturnType<Store["get"]>) => object | null): Promise<void> {
  const before = segments().length;
  store.set(change(store.get()) ?? {});
  await vi.waitFor(() => expect(segments().length).toBeGreaterThan(before));
}

/** Types words `from` to `to`, one pause each, into the title and note of `slot`. */
async function typeWords(store: Store, slot: number, from: number, to: number): Promise<void> {
  for (let w = from; w <= to; w++) {
    await pause(store, (state) => {
      const titled = { ...state, ...m.setSlotTitle(state, slot, typedTo(w)) };
      return m.setSlotNote(titled, slot, `${notePrefix} ${typedTo(w)}`);
    });
  }
}

/** The files a kill leaves: local storage is put on disk only now and then, so it holds none of this. */
function crash(): Map<string, string> {
  localStorage.clear();
  return new Map(m.memory.files);
}

async function typeAndCrash(): Promise<Map<string, string>> {
  const store = await openProject();
  await typeWords(store, 1, 1, words.length);
  return crash();
}

async function restart(files: Map<string, string>) {
  vi.resetModules();
  m = await loadModel();
  m.memory.reset();
  for (const [name, text] of files) m.memory.files.set(name, text);
  m.isFirstPlannerMount();
  const project = await m.loadWorkingCopy();
  await m.flushWorkingFiles();
  const shown = project!.planners.find((b) => b.id === "b1")!;
  return { title: shown.titles?.[1], note: shown.notes?.[1], slots: shown.slotIds.length, damage: project!.damage };
}

describe("a journal read back after a crash", () => {
  const cases: [string, (files: Map<string, string>) => void, { title: string; note: string; damage: object | null }][] = [
    ["whole", () => {}, { title: typedTo(9), note: typedTo(9), damage: null }],
    [
      "with a segment in the middle deleted: later titles stand, the note stops at the gap",
      (files) => files.delete(segments()[4]),
      { title: typedTo(9), note: typedTo(4), damage: { lost: 1, cut: 0 } },
    ],
    [
      "with the newest segment cut short inside its last text: the changes before the cut and the part of that text written are kept",
      (files) => {
        const newest = segments().at(-1)!;
        const text = files.get(newest)!;
        files.set(newest, text.slice(0, text.length - 6));
      },
      { title: `${typedTo(8)} n`, note: typedTo(9), damage: { lost: 0, cut: 1 } },
    ],
  ];

  it.each(cases)("%s", async (_, damage, expected) => {
    const files = await typeAndCrash();
    damage(files);
    const back = await restart(files);
    expect(back.title).toBe(expected.title);
    expect(back.note).toBe(`${notePrefix} ${expected.note}`);
    expect(back.damage).toEqual(expected.damage);
    // The damaged journal is replaced: a second start reads the same boards and no damage.
    const again = await restart(new Map(m.memory.files));
    expect(again).toEqual({ ...back, damage: null });
  });

  describe("a long text whose changes now and then hold it whole", () => {
    const typed = (n: number) => Array.from({ length: n }, (_, w) => `w${w + 1}`).join(" ");
    const holdsWhole = (name: string | undefined) => !!name && m.memory.files.get(name)!.includes('"w":');
    // Typing goes on for 40 pauses, or until the newest segment holds the text whole.
    const cases: [string, () => boolean, (files: Map<string, string>) => void, { lost: number; cut: number }][] = [
      ["comes back from a later such change, past a lost one", () => false, (files) => files.delete(segments()[2]), { lost: 1, cut: 0 }],
      [
        "comes back whole from such a change cut short after the text",
        () => holdsWhole(segments().at(-1)),
        (files) => {
          const newest = segments().at(-1)!;
          files.set(newest, files.get(newest)!.slice(0, -4));
        },
        { lost: 0, cut: 1 },
      ],
    ];
    it.each(cases)("%s", async (_, enough, damage, lost) => {
      const store = await openProject();
      let w = 0;
      while (w < 40 && !enough()) {
        w++;
        await pause(store, (state) => m.setSlotNote(state, 1, `${notePrefix} ${typed(w)}`));
      }
      expect(segments().some(holdsWhole)).toBe(true);
      const files = crash();
      damage(files);
      const back = await restart(files);
      expect(back.note).toBe(`${notePrefix} ${typed(w)}`);
      expect(back.damage).toEqual(lost);
    });
  });

  it("leaves out the changes after a lost one that moved the cells, rather than put them in the wrong slot", async () => {
    const store = await openProject();
    await typeWords(store, 1, 1, 3);
    // A slot inserted before the card: the words after it go to the same card, now slot 2.
    await pause(store, (state) => m.insertSlot(state, 0, true));
    const insertion = segments().at(-1)!;
    await typeWords(store, 2, 4, words.length);
    const files = crash();
    files.delete(insertion);
    const back = await restart(files);
    expect(back).toEqual({ title: typedTo(3), note: `${notePrefix} ${typedTo(3)}`, slots: 3, damage: { lost: 7, cut: 0 } });
  });
});
