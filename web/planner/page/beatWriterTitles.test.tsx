import { fireEvent, render } from "@testing-library/react";
import { stateOf } from "../board/testing/boardFixture";
import { createPlannerStore } from "../store/plannerStore";
import { VersionsMenu } from "../writing/versions/VersionsMenu";
import { mountBeatWriter } from "./testing/mountBeatWriter";

vi.mock("../../platform/desktopBridge", () => ({ vantryReadJson: async () => null, vantryWriteJson: async () => {} }));

const cursorLockOff =
  "Cursor lock — keeps the line you're typing pinned to the middle of the editor as you write, so you're never staring at the bottom of a page. Good for long sessions.";

// Each row of the writer's chrome, its buttons' (and the target field's) titles in order as the writer opens on a beat with one character.
const rows: [string, string, (string | null)[]][] = [
  [
    "tools",
    "[data-tools-row]",
    [
      "Find & Replace (⌘F)",
      "Version snapshots",
      "Track Changes — shows everything you've added or removed since opening this note",
      "Highlight character names in the text (1 character)",
      "Story Tags",
      "Hide Notes panel",
      "Hide Scene Context panel",
      "Split View — open a second scene side by side",
      null,
      null,
      "Focus mode — hides toolbars for distraction-free writing. Use floating controls to exit.",
      cursorLockOff,
      "Switch to Dark mode",
      "Micro-Revision — read sentence by sentence",
      "Writing settings — font, size, zoom",
    ],
  ],
  [
    "formatting",
    "[data-format-row]",
    [
      "Bold (⌘B)",
      "Italic (⌘I)",
      "Underline (⌘U)",
      "Align left (⌘⇧L)",
      "Align centre (⌘⇧E)",
      "Align right (⌘⇧R)",
      "Heading (⌘⌥1)",
      "Sub-heading (⌘⌥2)",
      "Normal paragraph (⌘⌥0)",
      "Chapter title — centred, uppercase (⌘⌥3)",
      "Bullet list",
      "Numbered list",
      null,
      "Target word count",
    ],
  ],
  [
    "script",
    "[data-script-row]",
    [
      "Scene heading (INT./EXT.) — ⌘⇧1",
      "Action / description — ⌘⇧2",
      "Character name — ⌘⇧3",
      "Dialogue — ⌘⇧4",
      "Parenthetical — ⌘⇧5",
      "Transition — ⌘⇧6",
    ],
  ],
];

async function openWriter() {
  const store = createPlannerStore({
    ...stateOf({ slotIds: [-1, -1], titles: ["Dawn", "Dusk"], sceneChars: [["Ann"], null] }),
    loaded: true,
    startScreen: false,
  });
  mountBeatWriter(store)({ slotIdx: 0, stackIdx: -1 });
  await vi.waitFor(() => document.querySelector("[data-versions]") ?? Promise.reject(new Error("versions not loaded")));
  // The script row shows in script mode.
  fireEvent.click([...document.querySelectorAll("[data-tools-row] button")].find((b) => b.textContent === "Script")!);
}

describe("the beat writer's titles", () => {
  it.each(rows)("of the %s row are the ones the writer's design gives, in order", async (_row, selector, titles) => {
    await openWriter();
    const row = document.querySelector(selector)!;
    expect([...row.querySelectorAll("button, input")].map((control) => control.getAttribute("title"))).toEqual(titles);
  });

  it.each([
    [0, "Version snapshots"],
    [2, "Version snapshots — 2 saved"],
  ])("of the Versions button with %i versions: %s", (count, title) => {
    const list = Array.from({ length: count }, (_, i) => ({ ts: i + 1, html: "<p>x</p>", label: `v${i}`, auto: true as const }));
    const { getByTitle } = render(
      <VersionsMenu list={list} isDark={false} onSaveNow={() => {}} onRename={() => {}} onRestore={() => {}} onDelete={() => {}} buttonClassName="" />,
    );
    expect(getByTitle(title).textContent).toBe(count ? `Versions${count}` : "Versions");
  });
});
