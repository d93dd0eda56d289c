// @vitest-environment node
import { invokeWithText } from "./invoke";

interface Sent {
  query: Record<string, string>;
  body: string;
}

const postMessage = vi.fn(async () => "in the message");
let sent: Sent[];
let inFlight: number;
let mostInFlight: number;
let answerOf: (part: number) => Response;

beforeEach(() => {
  sent = [];
  inFlight = 0;
  mostInFlight = 0;
  answerOf = (part) => new Response(part === Number(sent[0].query.parts) - 1 ? '"written"' : "null");
  postMessage.mockClear();
  vi.stubGlobal("window", { webkit: { messageHandlers: { quillarc: { postMessage } } } });
  vi.stubGlobal("location", { protocol: "quillarc:" });
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string, init: RequestInit) => {
      const query = Object.fromEntries(new URL(url, "quillarc://localhost").searchParams);
      sent.push({ query, body: init.body as string });
      mostInFlight = Math.max(mostInFlight, ++inFlight);
      await new Promise((r) => setTimeout(r));
      inFlight -= 1;
      return answerOf(Number(query.part));
    }),
  );
});

afterEach(() => vi.unstubAllGlobals());

const part = 256 * 1024;
const isWellFormed = (text: string) => !/[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/.test(text);

describe("a long text sent to the shell", () => {
  it("goes in parts of at most 256 Ki units, one request at a time, and answers the last part's answer", async () => {
    const text = "Harbour lights, é ".repeat(40_000); // 720,000 units: two whole parts and a rest
    await expect(invokeWithText("plugin:fs|write_text_file", { path: "/notes.json" }, "contents", text)).resolves.toBe("written");

    expect(mostInFlight).toBe(1);
    expect(sent.map((s) => s.body.length)).toEqual([part, part, text.length - 2 * part]);
    expect(sent.map((s) => s.body).join("")).toBe(text);
    expect(sent.map((s) => s.query.part)).toEqual(["0", "1", "2"]);
    for (const { query } of sent) {
      expect(query).toMatchObject({ cmd: "plugin:fs|write_text_file", field: "contents", args: '{"path":"/notes.json"}', parts: "3", text: sent[0].query.text });
    }
    expect(postMessage).not.toHaveBeenCalled();
  });

  it("never splits a surrogate pair between two parts", async () => {
    // An emoji across the first boundary, and one right after it.
    const text = `${"a".repeat(part - 1)}🌊🌊${"b".repeat(70_000)}`;
    await invokeWithText("plugin:fs|write_text_file", { path: "/p" }, "contents", text);
    expect(sent.map((s) => s.body.length)).toEqual([part - 1, text.length - (part - 1)]);
    expect(sent.every((s) => isWellFormed(s.body))).toBe(true);
    expect(sent.map((s) => s.body).join("")).toBe(text);
  });

  it("gives each text an id of its own", async () => {
    const text = "x".repeat(70_000);
    await invokeWithText("plugin:fs|write_text_file", { path: "/a" }, "contents", text);
    await invokeWithText("plugin:fs|write_text_file", { path: "/b" }, "contents", text);
    expect(sent).toHaveLength(2);
    expect(sent[0].query.text).not.toBe(sent[1].query.text);
    expect(sent.map((s) => s.query.parts)).toEqual(["1", "1"]);
  });

  it("stops at a part the shell refuses and rejects with the shell's error text", async () => {
    answerOf = (n) => (n === 1 ? new Response("forbidden path", { status: 500 }) : new Response("null"));
    await expect(invokeWithText("plugin:fs|write_text_file", { path: "/x" }, "contents", "y".repeat(3 * part))).rejects.toThrow("forbidden path");
    expect(sent.map((s) => s.query.part)).toEqual(["0", "1"]);
  });

  it("goes within the message when it is short or the page is not the program's", async () => {
    await expect(invokeWithText("plugin:fs|write_text_file", { path: "/s" }, "contents", "short")).resolves.toBe("in the message");
    vi.stubGlobal("location", { protocol: "http:" });
    await invokeWithText("plugin:fs|write_text_file", { path: "/l" }, "contents", "z".repeat(70_000));
    expect(sent).toHaveLength(0);
    expect(postMessage).toHaveBeenCalledTimes(2);
    expect(postMessage).toHaveBeenLastCalledWith({ cmd: "plugin:fs|write_text_file", args: { path: "/l", contents: "z".repeat(70_000) } });
  });
});
