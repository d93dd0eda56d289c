import { workerFrom } from "../projects/projectFileReader";
import { makeBaseSnapshot } from "./baseSnapshot";
import { notCollaborationCopyMessage, readCollaborationCopyHere, unreadableCopyMessage } from "./collaborationCopyParse";
import { readCollaborationCopy } from "./collaborationCopyReader";

const collaborator = { name: "Robin", createdAt: "2026-03-05T10:00:00.000Z", sessionNotes: "Rewrote the storm." };
const base = { plannerIds: ["b1"], planners: {} };
// A copy past the worker's threshold: its first scene's notes carry the length.
const copyOf = (fields: Record<string, unknown> = {}) =>
  JSON.stringify({
    version: 1,
    planners: [{ id: "b1", name: "Saga", slotIds: [-1, -10], titles: ["Harbour", "Storm"], notes: ["word ".repeat(workerFrom / 4), null] }],
    activeId: "b1",
    charProfiles: { Cleo: [] },
    slotPhotos: [null, { dataUrl: "data:image/png;base64,iVBORw0KGgo=", cropX: 0, cropY: 0, scale: 1, subtitle: null }],
    collaborator,
    baseSnapshot: base,
    ...fields,
  });

/** A worker that reads the copy as the real one does, or fails as a worker that cannot start. */
function fakeWorker(fails = false) {
  const sent: string[] = [];
  const start = () => {
    const worker = {
      onmessage: null as ((event: MessageEvent) => void) | null,
      onerror: null as ((event: ErrorEvent) => void) | null,
      terminate: vi.fn(),
      postMessage({ text }: { text: string }) {
        sent.push(text);
        queueMicrotask(() =>
          fails
            ? worker.onerror?.({ message: "no worker" } as ErrorEvent)
            : worker.onmessage?.({ data: structuredClone(readCollaborationCopyHere(text)) } as MessageEvent),
        );
      },
    };
    return worker as unknown as Worker;
  };
  return { start, sent };
}

describe("reading a collaborator's copy", () => {
  it("reads a large copy in the worker: the copy with its checked boards, the collaborator, the base it carries and its own fingerprint", async () => {
    const worker = fakeWorker();
    const read = await readCollaborationCopy(copyOf(), worker.start);
    expect(worker.sent).toHaveLength(1);
    if ("message" in read) throw new Error(read.message);
    expect(read.collaborator).toEqual(collaborator);
    expect(read.base).toEqual(base);
    expect(read.copy.planners.map((b) => [b.id, b.titles])).toEqual([["b1", ["Harbour", "Storm"]]]);
    expect(read.copy.charProfiles).toEqual({ Cleo: [] });
    // The fingerprint taken in the worker is the one the page would take of the copy it got back.
    expect(read.print).toEqual(makeBaseSnapshot(read.copy));
    expect(read.print.planners.b1.slotHashes).toHaveLength(2);
  });

  it("gives the page's messages from the worker, and reads on the page when the worker fails", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const worker = fakeWorker();
    expect(await readCollaborationCopy(copyOf({ collaborator: undefined }), worker.start)).toEqual({ message: notCollaborationCopyMessage });
    expect(await readCollaborationCopy(copyOf({ planners: [{ id: "../b1", name: "x", slotIds: [] }], pad: "x".repeat(workerFrom) }), worker.start)).toEqual({
      message: unreadableCopyMessage,
    });
    expect(await readCollaborationCopy(copyOf().slice(0, -1), worker.start)).toEqual({ message: unreadableCopyMessage });
    expect(worker.sent).toHaveLength(3);

    const failing = fakeWorker(true);
    const read = await readCollaborationCopy(copyOf(), failing.start);
    expect(failing.sent).toHaveLength(1);
    expect(read).toMatchObject({ collaborator, copy: { activeId: "b1" } });
  });

  it("refuses a copy nested too deep to read as unreadable, without throwing", () => {
    const deep = `{"version":1,"collaborator":{"name":"R","createdAt":"x"},"baseSnapshot":{},"x":${"[".repeat(200_000)}${"]".repeat(200_000)}}`;
    vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(readCollaborationCopyHere(deep)).toEqual({ message: unreadableCopyMessage });
  });
});
