// @vitest-environment node
import { cardCache } from "./cardCache";
import { openCardDetail, setCardDetailOpener } from "./cardDetail";

function wireOpener() {
  const opener = { showTechnique: vi.fn(), showPsychCard: vi.fn() };
  setCardDetailOpener(opener);
  return opener;
}

function fakePsychService(answer: (ids: number[]) => Promise<Response> | Response) {
  const bodies: unknown[] = [];
  vi.stubGlobal("fetch", async (_input: RequestInfo | URL, init?: RequestInit) => {
    const body = JSON.parse(String(init?.body));
    bodies.push(body);
    return answer(body.ids);
  });
  return bodies;
}

afterEach(() => {
  setCardDetailOpener(null);
  vi.unstubAllGlobals();
  cardCache.clear();
});

describe("openCardDetail", () => {
  it("opens the technique detail for a technique id", async () => {
    const opener = wireOpener();
    await openCardDetail(21);
    expect(opener.showTechnique).toHaveBeenCalledWith(21);
  });

  it("looks up one psychology card and shows the first record", async () => {
    const opener = wireOpener();
    const bodies = fakePsychService((ids) => Response.json({ data: [{ id: ids[0], title: "Shame" }] }));
    await openCardDetail(-100007);
    expect(bodies).toEqual([{ ids: [7] }]);
    expect(opener.showPsychCard).toHaveBeenCalledWith({ id: 7, title: "Shame" });
    expect(opener.showTechnique).not.toHaveBeenCalled();
  });

  it.each([
    ["an empty answer", () => Response.json({ data: [] })],
    ["an error status", () => Response.json({ error: "Nope" }, { status: 500 })],
    ["a network failure", () => Promise.reject(new TypeError("Failed to fetch"))],
  ])("shows nothing after %s", async (_label, answer) => {
    const opener = wireOpener();
    fakePsychService(answer);
    await expect(openCardDetail(-100007)).resolves.toBeUndefined();
    expect(opener.showPsychCard).not.toHaveBeenCalled();
  });

  it("shows nothing for built-in cards", async () => {
    const opener = wireOpener();
    const bodies = fakePsychService(() => Response.json({ data: [] }));
    for (const id of [-1, -2, -8, -100000]) await openCardDetail(id);
    expect(opener.showTechnique).not.toHaveBeenCalled();
    expect(bodies).toEqual([]);
  });

  it("drops a psychology answer that arrives after another card was opened", async () => {
    const opener = wireOpener();
    let release!: () => void;
    const gate = new Promise<void>((resolve) => (release = resolve));
    fakePsychService(async (ids) => {
      if (ids[0] === 1) await gate;
      return Response.json({ data: [{ id: ids[0], title: `Card ${ids[0]}` }] });
    });
    const slow = openCardDetail(-100001);
    await openCardDetail(-100002);
    release();
    await slow;
    expect(opener.showPsychCard.mock.calls.map(([card]) => card.id)).toEqual([2]);
  });
});
