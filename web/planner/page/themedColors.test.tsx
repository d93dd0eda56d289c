import { render } from "@testing-library/react";
import { THEME_KEY, ThemeProvider } from "../../platform/theme";
import { ChapterRibbon } from "../cards/scene/SceneChapter";
import { StoryMarkerFlag } from "../develop/slots/StoryMarkerFlag";

const noop = () => {};

describe("the palette's black on the two themes", () => {
  afterEach(() => localStorage.clear());

  it.each([
    ["light", "rgb(0, 0, 0)", "rgb(255, 255, 255)"],
    ["obsidian", "rgb(255, 255, 255)", "rgb(27, 30, 40)"],
  ])("on the %s theme a black marker and chapter ribbon are drawn %s, their text %s", (theme, drawn, text) => {
    localStorage.setItem(THEME_KEY, theme);
    render(
      <ThemeProvider>
        <StoryMarkerFlag
          marker={{ id: "m1", label: "Turn", color: "#000000", position: 1 }}
          editing={false}
          onStartEdit={noop}
          onEndEdit={noop}
          onRemove={noop}
          onOpenColors={noop}
          onDragStart={noop}
        />
        <ChapterRibbon host={() => ({ slot: null, index: 0 })} chapterTag="Night" allChapterNames={["Night"]} chapterColorMap={{ Night: "#000000" }} colorLabel={null} compact={false} />
      </ThemeProvider>,
    );
    const head = document.querySelector("[data-story-marker] > div") as HTMLElement;
    expect([head.style.background, head.style.color]).toEqual([drawn, text]);
    expect((document.querySelector("[data-marker-label]") as HTMLElement).style.color).toBe(drawn);
    expect((document.querySelector("[data-chapter-ribbon]") as HTMLElement).style.background).toBe(drawn);
  });
});
