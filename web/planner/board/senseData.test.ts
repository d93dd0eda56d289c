import { countSenseWords } from "../writing/senses/senseLexicon";
import { senseData } from "./senseData";

const filler = Array.from({ length: 30 }, () => "ledger").join(" ");

describe("sense data for the story wave", () => {
  it("reads the words of neighbouring paragraphs apart", () => {
    const state = {
      slotNotes: [`<p>${filler} light</p><p>Glowing</p>`, `<p>${filler} light glowing</p>`],
      slotSynopses: [null, null],
      stackNotes: [null, null],
    };
    const data = senseData(state, 2, countSenseWords);
    expect(data.sight).toEqual([1, 1]);
  });
});
