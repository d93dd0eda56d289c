import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { BeatWriterContext } from "../store/beatWriterContext";
import { SceneCard } from "./SceneCard";
import { flushPendingCardEdits } from "../store/pendingCardEdits";
import { placed, sceneProps, techniqueCard } from "./testing/cardFixtures";
import type { SceneCardProps } from "./scene/sceneCardProps";

const stagePillRenders = vi.hoisted(() => ({ count: 0 }));
vi.mock("./widgets/StagePill", async (importOriginal) => {
  const actual = await importOriginal<typeof import("./widgets/StagePill")>();
  return {
    StagePill: (props: Parameters<typeof actual.StagePill>[0]) => {
      stagePillRenders.count++;
      return actual.StagePill(props);
    },
  };
});

afterEach(() => {
  vi.useRealTimers();
});

describe("title and synopsis delivery", () => {
  beforeEach(() => vi.useFakeTimers());
  const typeInto = (field: HTMLElement, text: string) => fireEvent.change(field, { target: { value: text } });

  it("sends the title 400 ms after the last keystroke, once", () => {
    const sent: string[] = [];
    render(<SceneCard {...sceneProps({ onTitleChange: (t) => sent.push(t) })} />);
    typeInto(screen.getByLabelText("Title"), "The Duel");
    act(() => vi.advanceTimersByTime(399));
    expect(sent).toEqual([]);
    act(() => vi.advanceTimersByTime(1));
    expect(sent).toEqual(["The Duel"]);
    act(() => vi.advanceTimersByTime(1000));
    expect(sent).toEqual(["The Duel"]);
  });

  it("sends what is typed at least every 700 ms while the typing goes on without a pause", () => {
    const sent: string[] = [];
    render(<SceneCard {...sceneProps({ onTitleChange: (t) => sent.push(t) })} />);
    const title = screen.getByLabelText("Title");
    const keys = "abcdefghijklmnopqrstuvwxyz0123";
    // A key every 100 ms for three seconds: each text goes out at most 700 ms after it was typed, and only then.
    for (let key = 0; key < keys.length; key++) {
      typeInto(title, keys.slice(0, key + 1));
      act(() => vi.advanceTimersByTime(100));
    }
    expect(sent).toEqual([keys.slice(0, 7), keys.slice(0, 14), keys.slice(0, 21), keys.slice(0, 28)]);
    act(() => vi.advanceTimersByTime(300));
    expect(sent).toEqual([keys.slice(0, 7), keys.slice(0, 14), keys.slice(0, 21), keys.slice(0, 28), keys]);
  });

  it("removes line breaks from the title", () => {
    const sent: string[] = [];
    render(<SceneCard {...sceneProps({ onTitleChange: (t) => sent.push(t) })} />);
    typeInto(screen.getByLabelText("Title"), "Two\nlines");
    act(() => vi.advanceTimersByTime(400));
    expect(sent).toEqual(["Twolines"]);
  });

  it.each([
    ["the card is unmounted", (view: ReturnType<typeof render>) => view.unmount()],
    ["the field loses the focus", () => fireEvent.blur(screen.getByLabelText("Title"))],
    ["the page saves", () => flushPendingCardEdits()],
  ])("delivers a waiting title at once when %s", (_label, occasion) => {
    const sent: string[] = [];
    const view = render(<SceneCard {...sceneProps({ onTitleChange: (t) => sent.push(t) })} />);
    typeInto(screen.getByLabelText("Title"), "Kept");
    act(() => occasion(view));
    expect(sent).toEqual(["Kept"]);
    act(() => vi.advanceTimersByTime(1000));
    expect(sent).toEqual(["Kept"]);
  });

  it("delivers to the card's new slot when its slot moves", () => {
    const sent: [number, string][] = [];
    const at = (slot: number) => sceneProps({ slotIndex: slot, index: slot, onTitleChange: (t) => sent.push([slot, t]) });
    const view = render(<SceneCard {...at(3)} />);
    typeInto(screen.getByLabelText("Title"), "Moved");
    view.rerender(<SceneCard {...at(5)} />);
    expect(sent).toEqual([[5, "Moved"]]);
  });

  it("delivers to the card it was typed on when the field comes to show another card", () => {
    const sent: [string, string][] = [];
    const card = (uid: string) =>
      sceneProps({ slot: { ...techniqueCard, uid }, title: "", onTitleChange: (t) => sent.push([uid, t]) });
    const view = render(<SceneCard {...card("first")} />);
    typeInto(screen.getByLabelText("Title"), "Typed on first");
    view.rerender(<SceneCard {...card("second")} />);
    expect(sent).toEqual([["first", "Typed on first"]]);
    expect(screen.getByLabelText("Title")).toHaveProperty("value", "");
  });

  it("sends the synopsis to onSynopsisChange, else to the note", () => {
    const synopses: string[] = [];
    const notes: string[] = [];
    const view = render(<SceneCard {...sceneProps({ onSynopsisChange: (s) => synopses.push(s), onNoteChange: (n) => notes.push(n) })} />);
    typeInto(screen.getByLabelText("Synopsis"), "She runs.");
    act(() => vi.advanceTimersByTime(400));
    view.rerender(<SceneCard {...sceneProps({ onNoteChange: (n) => notes.push(n) })} />);
    typeInto(screen.getByLabelText("Synopsis"), "A plain note");
    act(() => vi.advanceTimersByTime(400));
    expect([synopses, notes]).toEqual([["She runs."], ["A plain note"]]);
  });

  it("never turns a formatted note into plain text from the synopsis field", () => {
    const notes: string[] = [];
    render(<SceneCard {...sceneProps({ note: "<p><b>Bold</b> start</p>", onNoteChange: (n) => notes.push(n) })} />);
    const field = screen.getByLabelText("Synopsis") as HTMLTextAreaElement;
    expect(field.value).toBe("Bold start");
    expect(field.readOnly).toBe(true);
    typeInto(field, "Bold start!");
    act(() => vi.advanceTimersByTime(400));
    expect(notes).toEqual([]);
  });
});

describe("memo rule", () => {
  it("does not redraw for new callbacks, and calls the newest one", async () => {
    const user = userEvent.setup();
    const calls: string[] = [];
    const props = sceneProps({ title: "A", onRemove: () => calls.push("first") });
    const view = render(<SceneCard {...props} />);
    const before = stagePillRenders.count;
    view.rerender(<SceneCard {...props} onRemove={() => calls.push("second")} />);
    view.rerender(<SceneCard {...props} onRemove={() => calls.push("third")} />);
    expect(stagePillRenders.count).toBe(before);
    await user.click(screen.getByTitle("Delete from track"));
    expect(calls).toEqual(["third"]);
    view.rerender(<SceneCard {...props} title="B" onRemove={() => calls.push("third")} />);
    expect(stagePillRenders.count).toBeGreaterThan(before);
  });
});

describe("a card whose slot moves", () => {
  const at = (slot: number, extra: Partial<SceneCardProps> = {}) =>
    sceneProps({ slot: { ...techniqueCard, uid: "u1" }, sceneLabel: "04b", slotIndex: slot, index: slot, ...extra });
  const question = { id: "q1", text: "Who?", cardUid: "u1", raisedAt: 3 } as never;

  const moves: [string, SceneCardProps, SceneCardProps, boolean][] = [
    ["keeps its face when it shows nothing of its index", at(3), at(7), false],
    ["is drawn again without a scene label, which shows its number", at(3, { sceneLabel: null }), at(7, { sceneLabel: null }), true],
    ["is drawn again on coming to the first slot, which carries the tour's marks", at(3), at(0), true],
    ["is drawn again on leaving the first slot", at(0), at(3), true],
    ["is drawn again while arc items are linked to it", at(3, { storyQuestions: [question] }), at(7, { storyQuestions: [question] }), true],
    ["is drawn again without a uid", at(3, { slot: { ...techniqueCard, uid: undefined } }), at(7, { slot: { ...techniqueCard, uid: undefined } }), true],
  ];

  it.each(moves)("%s", (_case, before, after, redrawn) => {
    const view = render(<SceneCard {...before} />);
    const count = stagePillRenders.count;
    view.rerender(<SceneCard {...after} />);
    expect(stagePillRenders.count > count).toBe(redrawn);
  });

  // A place the test moves as a lane's start moves its cards: the card hears of it, not drawn by its page.
  function movablePlace(slot: number) {
    let now = slot;
    const listeners = new Set<() => void>();
    const place = {
      at: () => now,
      subscribe: (listener: () => void) => {
        listeners.add(listener);
        return () => void listeners.delete(listener);
      },
    };
    const moveTo = (next: number) =>
      act(() => {
        now = next;
        listeners.forEach((listener) => listener());
      });
    return { place, moveTo };
  }

  it.each(moves)("told by its place that it moved, %s", (_case, before, after, redrawn) => {
    const { place, moveTo } = movablePlace(before.index);
    render(<SceneCard {...before} place={place} />);
    const count = stagePillRenders.count;
    moveTo(after.index);
    expect(stagePillRenders.count > count).toBe(redrawn);
  });

  it("told by its place, shows its new number, and is drawn again while its arc popup is open", async () => {
    const user = userEvent.setup();
    const { place, moveTo } = movablePlace(3);
    render(<SceneCard {...at(3, { sceneLabel: null })} place={place} />);
    expect(screen.getByText("04")).toBeTruthy();
    moveTo(7);
    expect(screen.getByText("08")).toBeTruthy();

    const labelled = movablePlace(3);
    render(<SceneCard {...at(3)} place={labelled.place} />);
    await user.click(screen.getAllByTitle(/story questions/i).at(-1)!);
    const count = stagePillRenders.count;
    labelled.moveTo(5);
    expect(stagePillRenders.count).toBeGreaterThan(count);
  });

  it("shows a new scene label without drawing its face again", () => {
    const view = render(<SceneCard {...at(3)} />);
    const count = stagePillRenders.count;
    view.rerender(<SceneCard {...at(2, { sceneLabel: "03b" })} />);
    expect(screen.getByText("03b")).toBeTruthy();
    expect(screen.queryByText("04b")).toBeNull();
    expect(stagePillRenders.count).toBe(count);
  });

  it("is drawn again while its arc popup is open, and its callbacks name its new slot", async () => {
    const user = userEvent.setup();
    const removed: number[] = [];
    const props = (slot: number) => at(slot, { onRemove: () => removed.push(slot) });
    const view = render(<SceneCard {...props(3)} />);
    view.rerender(<SceneCard {...props(5)} />);
    await user.click(screen.getByTitle("Delete from track"));
    expect(removed).toEqual([5]);

    await user.click(screen.getByTitle(/story questions/i));
    const count = stagePillRenders.count;
    view.rerender(<SceneCard {...props(6)} />);
    expect(stagePillRenders.count).toBeGreaterThan(count);
  });
});

describe("scene card sections", () => {
  it("names a single card's title a beat and a stack's a stack, with its count", () => {
    const view = render(<SceneCard {...sceneProps()} />);
    expect(screen.getByPlaceholderText("beat title…")).toBeTruthy();
    expect(document.querySelector("[data-stack-strip]")).toBeNull();
    view.rerender(<SceneCard {...sceneProps({ stackCount: 3 })} />);
    expect(screen.getByPlaceholderText("stack title…")).toBeTruthy();
    expect(document.querySelector("[data-stack-strip]")!.textContent).toContain("×3 cards");
    expect(document.querySelectorAll("[data-stack-ghost]")).toHaveLength(2);
  });

  it("carries the tour markers on the card of slot 0 only", () => {
    const view = render(<SceneCard {...sceneProps({ onSynopsisChange: () => {} })} />);
    expect(document.querySelector('[data-tour="scene-status"]')).toBeTruthy();
    expect(document.querySelector('[data-tour="scene-note"]')).toBeTruthy();
    view.rerender(<SceneCard {...sceneProps({ slotIndex: 4, index: 4, onSynopsisChange: () => {} })} />);
    expect(document.querySelector("[data-tour]")).toBeNull();
  });

  it.each<[string, Partial<SceneCardProps>, string]>([
    ["a technique card", { slot: techniqueCard }, "🎓 In Medias Res"],
    ["a blank card", { slot: placed(-1) }, "Blank Scene Card"],
    ["a built-in card", { slot: placed(-5) }, "Flashback"],
  ])("shows %s by name", (_label, props, name) => {
    render(<SceneCard {...sceneProps(props)} />);
    expect(document.querySelector("[data-kind-name]")!.textContent).toContain(name);
  });

  it("draws the watermark on built-in kinds but not on the blank card", () => {
    const view = render(<SceneCard {...sceneProps({ slot: placed(-6) })} />);
    expect(document.querySelector('[data-watermark="-6"]')).toBeTruthy();
    view.rerender(<SceneCard {...sceneProps({ slot: placed(-1) })} />);
    expect(document.querySelector("[data-watermark]")).toBeNull();
  });

  it("lists a question linked by the card's title without counting it on the button", () => {
    render(
      <SceneCard
        {...sceneProps({
          title: "The Duel",
          slotIndex: 2,
          storyQuestions: [
            { id: "q1", text: "Who wins?", type: "central", raisedAt: 7, charNames: ["The Duel"] },
            { id: "q2", text: "Why now?", type: "theme", cardUid: "uid-42" },
          ],
        })}
      />,
    );
    const questions = document.querySelector('[data-arc-section="Questions"]')!;
    expect(questions.textContent).toContain("Who wins?");
    expect(questions.textContent).toContain("Why now?");
    expect(screen.getByTitle("Story questions").textContent).toBe("1 Question");
  });

  it("gives each plant the card's role and marks paid-off and dropped plants", () => {
    render(
      <SceneCard
        {...sceneProps({
          plantPayoffs: [
            { id: "p1", name: "The knife", type: "symbol", cardUid: "uid-42", status: "open" },
            { id: "p2", name: "The letter", type: "object", endCardUid: "uid-42", status: "paid-off" },
            { id: "p3", name: "The ring", type: "object", stageCardUids: ["uid-42"], status: "dropped" },
          ],
        })}
      />,
    );
    const rows = [...document.querySelectorAll('[data-arc-section="Plants & Payoffs"] button')].map((row) => row.textContent);
    expect(rows).toEqual(["The letterObjectPaid Off✓", "– The ringObjectAppears", "The knifeSymbolPlanted"]);
    expect(screen.getByText("3 Plants")).toBeTruthy();
  });
});

describe("research mode", () => {
  it("switching through the footer clears the stage, as the stage pill does", async () => {
    const user = userEvent.setup();
    const calls: unknown[] = [];
    render(
      <SceneCard
        {...sceneProps({ status: "draft2", onCardModeChange: (m) => calls.push(["mode", m]), onSetStatus: (s) => calls.push(["stage", s]) })}
      />,
    );
    await user.click(document.querySelector("[data-research-switch]")!);
    expect(calls).toEqual([
      ["mode", "research"],
      ["stage", null],
    ]);
  });

  it("shows a research card as outside the manuscript", async () => {
    const user = userEvent.setup();
    const modes: string[] = [];
    render(<SceneCard {...sceneProps({ cardMode: "research", status: "done", onCardModeChange: (m) => modes.push(m) })} />);
    expect(screen.getByText("Not in Manuscript")).toBeTruthy();
    expect(document.querySelector('[data-stage-pill="card"]')!.textContent).toBe("Research");
    expect(screen.getByLabelText("Word target").className).toContain("opacity-40");
    await user.click(screen.getByText("+ Add back"));
    expect(modes).toEqual(["writing"]);
  });
});

describe("word target", () => {
  it.each([
    ["0", null],
    ["-5", null],
    ["", null],
    ["12abc", null],
    ["1200", 1200],
  ])("typing %j sends %j", (typed, expected) => {
    const sent: (number | null)[] = [];
    render(<SceneCard {...sceneProps({ wordCount: 99, onWordCountChange: (n) => sent.push(n) })} />);
    fireEvent.change(screen.getByLabelText("Word target"), { target: { value: typed } });
    expect(sent).toEqual([expected]);
  });
});

describe("characters", () => {
  function Scene(props: Partial<SceneCardProps>) {
    const [chars, setChars] = useState<string[]>(["Ann"]);
    return <SceneCard {...sceneProps({ chars, primaryChars: chars, allChars: ["Ann", "Bo", "Bodhi"], onCharsChange: setChars, ...props })} />;
  }
  const chips = () => [...document.querySelectorAll("[data-char-chip]")].map((chip) => chip.getAttribute("data-char-chip"));

  it("adds a typed name on a comma, without the comma, and never twice", async () => {
    const user = userEvent.setup();
    render(<Scene />);
    const input = screen.getByLabelText("Add character");
    await user.type(input, "Cleo,");
    await user.type(input, " Ann {Enter}");
    expect(chips()).toEqual(["Ann", "Cleo"]);
    expect((input as HTMLInputElement).value).toBe("");
  });

  it("offers matching names not yet in the scene, and Backspace in the empty field removes the last own name", async () => {
    const user = userEvent.setup();
    render(<Scene />);
    const input = screen.getByLabelText("Add character");
    await user.type(input, "bo");
    const offered = within(document.querySelector("[data-characters]") as HTMLElement)
      .getAllByRole("button")
      .map((b) => b.textContent)
      .filter((t) => t?.startsWith("Bo"));
    expect(offered).toEqual(["Bo", "Bodhi"]);
    await user.click(screen.getByRole("button", { name: "Bodhi" }));
    expect(chips()).toEqual(["Ann", "Bodhi"]);
    await user.type(input, "{Backspace}");
    expect(chips()).toEqual(["Ann"]);
  });

  it("sets and clears the POV character from a chip's menu, and removing the POV clears it", async () => {
    const user = userEvent.setup();
    const pov: (string | null)[] = [];
    render(<Scene povChar="Ann" onPovCharChange={(name) => pov.push(name)} />);
    expect(document.querySelector('[data-char-chip="Ann"]')!.textContent).toContain("POV: Ann");
    fireEvent.contextMenu(document.querySelector('[data-char-chip="Ann"]')!);
    await user.click(screen.getByText("Remove from scene"));
    expect(pov).toEqual([null]);
    expect(chips()).toEqual([]);
  });
});

describe("Speed, Demand and Tension", () => {
  it("clears a lit level on a blank card and sets another", async () => {
    const user = userEvent.setup();
    const changes: unknown[] = [];
    const blank = { ...placed(-1), pacingDelta: "Acceleration" as const };
    render(<SceneCard {...sceneProps({ slot: blank, onSlotChange: (card) => changes.push(card) })} />);
    await user.click(screen.getByTitle("Speed / Demand / Tension — click to edit"));
    await user.click(screen.getByTitle("S = 3"));
    await user.click(screen.getByTitle("T = 1"));
    expect(changes).toEqual([
      { ...blank, pacingDelta: null },
      { ...blank, powerSuspense: 2 },
    ]);
  });

  it("shows technique cards' lit columns only, without an editor", () => {
    render(<SceneCard {...sceneProps()} />);
    const dots = document.querySelector("[data-level-dots]")!;
    expect(dots.tagName).toBe("SPAN");
    expect(dots.children).toHaveLength(2);
  });
});

describe("Note/List card", () => {
  function ListCard({ note }: { note: string }) {
    const [current, setCurrent] = useState(note);
    return <SceneCard {...sceneProps({ slot: placed(-9), note: current, onNoteChange: setCurrent })} />;
  }
  const items = (n: number) => JSON.stringify({ t: "check", i: Array.from({ length: n }, (_, k) => ({ x: `item ${k}`, c: k === 0 })) });

  it("shows a long list collapsed to three items and a count of the rest", async () => {
    const user = userEvent.setup();
    render(<ListCard note={items(7)} />);
    expect(screen.getAllByLabelText("List item")).toHaveLength(3);
    expect(screen.getByText("and 4 more…")).toBeTruthy();
    expect(document.querySelector("[data-list-footer]")!.textContent).toContain("1 / 7Checkboxes");
    await user.click(screen.getByText("and 4 more…"));
    expect(screen.getAllByLabelText("List item")).toHaveLength(7);
  });

  it("offers the type chooser for a note that is no list, and starts a scene list from the checklist", async () => {
    const user = userEvent.setup();
    render(<ListCard note="just text" />);
    await user.click(screen.getByText("Scene Requirements"));
    expect(screen.getAllByLabelText("List item").map((item) => (item as HTMLInputElement).value)).toEqual([
      "Goal established",
      "Conflict introduced",
      "Stakes clear",
    ]);
  });

  it("inserts an item on Enter and removes an empty one on Backspace", async () => {
    const user = userEvent.setup();
    render(<ListCard note={JSON.stringify({ t: "bullet", i: [{ x: "one", c: false }] })} />);
    await user.type(screen.getByLabelText("List item"), "{Enter}");
    expect(screen.getAllByLabelText("List item")).toHaveLength(2);
    expect(document.querySelector("[data-list-footer]")!.textContent).toContain("2 items");
    await user.type(screen.getAllByLabelText("List item")[1], "{Backspace}");
    expect(screen.getAllByLabelText("List item")).toHaveLength(1);
  });
});

describe("chapter row", () => {
  it("asks the page before taking a listed chapter in use, and joins the chapter of a name typed and entered", async () => {
    const user = userEvent.setup();
    const conflicts: unknown[] = [];
    const applied: (string | null)[] = [];
    render(
      <SceneCard
        {...sceneProps({
          slotIndex: 3,
          title: "Night",
          allChapterNames: ["One", "Two"],
          usedChapterTagNames: () => ["Two"],
          onChapterTagChange: (name) => applied.push(name),
          onChapterConflict: (name, _apply, card) => conflicts.push([name, card]),
        })}
      />,
    );
    await user.click(screen.getByText("+ chapter"));
    await user.click(screen.getByText("Two"));
    await user.click(screen.getByText("+ chapter"));
    await user.type(screen.getByPlaceholderText("Chapter name…"), "Two{Enter}");
    await user.click(screen.getByText("+ chapter"));
    await user.type(screen.getByPlaceholderText("Chapter name…"), "Three{Enter}");
    expect(conflicts).toEqual([["Two", { slotIdx: 3, title: "Night" }]]);
    expect(applied).toEqual(["Two", "Three"]);
  });
});

describe("beat writer", () => {
  it("opens on the card, with edits reaching the latest callbacks", async () => {
    const user = userEvent.setup();
    const openBeatWriter = vi.fn();
    const notes: string[] = [];
    const view = render(
      <BeatWriterContext.Provider value={{ openBeatWriter }}>
        <SceneCard {...sceneProps({ slotIndex: 6, note: "n", stickyNoteCount: 2 })} />
      </BeatWriterContext.Provider>,
    );
    await user.click(screen.getByText("2 Notes"));
    view.rerender(
      <BeatWriterContext.Provider value={{ openBeatWriter }}>
        <SceneCard {...sceneProps({ slotIndex: 6, note: "n", stickyNoteCount: 2, onNoteChange: (n) => notes.push(n) })} />
      </BeatWriterContext.Provider>,
    );
    const request = openBeatWriter.mock.calls[0][0];
    expect(request).toMatchObject({ slotIdx: 6, stackIdx: -1, cardUid: "uid-42", title: "In Medias Res", openNotes: true, cardMode: "writing" });
    request.onNoteChange("written");
    expect(notes).toEqual(["written"]);
  });
});
