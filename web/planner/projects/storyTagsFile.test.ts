// Story tags live in a beat's note and their records in the project's lists:
// both come back from a saved project file.

import { board, documents, setUpHarness, type Harness } from "./testing/projectHarness";

let h: Harness;
afterEach(() => h.stop());

const tag =
  '<span class="beat-marker bm-sq" data-bm-type="sq" data-bm-id="sq-1-a" data-bm-label="Whose key?" data-bm-color="#f59e0b" data-bm-iid="bm-1-abcd">brass key</span>';

it("keeps a tagged note and its question through a save and reopen", async () => {
  h = await setUpHarness();
  const project = {
    version: 1,
    planners: [board("tags", { notes: [`<p>She took the ${tag} and ran.</p>`, null] })],
    activeId: "tags",
    storyQuestions: [{ id: "sq-1-a", text: "Whose key?", type: "central", status: "open", raisedAt: 0, notes: "", stages: [] }],
  };
  const path = `${documents}/Tags.qlrc`;
  expect(await h.m.openProjectText(h.session, JSON.stringify(project), { path, name: "Tags.qlrc" })).toBe("opened");
  const saved = h.m.projectFileText(await h.commands.buildFile());
  h.stop();

  h = await setUpHarness();
  expect(await h.m.openProjectText(h.session, saved, { path, name: "Tags.qlrc" })).toBe("opened");
  const { board: reopened, records } = h.session.store.get();
  expect(reopened.slotNotes[0]).toContain(tag);
  expect(records.storyQuestions).toMatchObject([{ id: "sq-1-a", text: "Whose key?", raisedAt: 0 }]);
});
