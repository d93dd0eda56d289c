import { realEngine, inProcessBackend } from "./testing/testEngines";

const files = new Map<string, unknown>();
let releaseRead: (() => void) | null = null;
vi.mock("../../../platform/desktopBridge", () => ({
  vantryReadJson: async (name: string) => {
    if (releaseRead) await new Promise<void>((resolve) => (releaseRead = resolve));
    return files.get(name) ?? null;
  },
  vantryWriteJson: async (name: string, value: unknown) => void files.set(name, structuredClone(value)),
}));

async function freshChecker() {
  vi.resetModules();
  const checker = await import("./spellChecker");
  checker.setSpellBackend(inProcessBackend());
  return checker;
}

beforeEach(() => {
  files.clear();
  localStorage.clear();
  releaseRead = null;
});

describe("the real dictionaries", () => {
  it.each([
    ["colour", true, false],
    ["organise", true, false],
    ["color", false, true],
  ])("%s: British %s, American %s", (word, british, american) => {
    expect(realEngine("en_GB").correct(word)).toBe(british);
    expect(realEngine("en_US").correct(word)).toBe(american);
  });

  it("offers the word with its letters in order first for a transposition", () => {
    const suggestions = realEngine("en_GB").suggest("teh");
    expect(suggestions[0]).toBe("the");
    expect(suggestions.length).toBeLessThanOrEqual(8);
    expect(realEngine("en_US").suggest("café")).toContain("cafe");
  });
});

describe("the language", () => {
  it.each([
    ["en_US", "en_US"],
    ["en_GB", "en_GB"],
    ["fr_FR", "en_GB"],
    [null, "en_GB"],
  ])("%s is read as %s", async (stored, language) => {
    if (stored) localStorage.setItem("sc_lang", stored);
    const { storedLanguage } = await freshChecker();
    expect(storedLanguage()).toBe(language);
  });
});

describe("the personal dictionary", () => {
  it("accepts an added name as typed and in lower case in both languages, and writes the file and the key", async () => {
    const { addCustomWord, loadDictionary } = await freshChecker();
    const british = await loadDictionary("en_GB");
    expect(await british.accepts(["McAllister"])).toEqual([false]);
    await addCustomWord("McAllister");
    const american = await loadDictionary("en_US");
    for (const checker of [british, american]) expect(await checker.accepts(["McAllister", "mcallister", "MCALLISTER"])).toEqual([true, true, true]);
    expect(files.get("custom-words.json")).toEqual(["mcallister"]);
    expect(JSON.parse(localStorage.getItem("sc_custom_words")!)).toEqual(["mcallister"]);
  });

  it("reads the union of the file and the key once, and an addition made during that read keeps them", async () => {
    files.set("custom-words.json", ["zorblax", "", 7]);
    localStorage.setItem("sc_custom_words", JSON.stringify(["quillon", "zorblax"]));
    releaseRead = () => {};
    const { addCustomWord, loadDictionary } = await freshChecker();
    const adding = addCustomWord("Vantrel");
    await Promise.resolve();
    releaseRead!();
    releaseRead = null;
    await adding;
    expect(files.get("custom-words.json")).toEqual(["zorblax", "quillon", "vantrel"]);
    const checker = await loadDictionary("en_GB");
    expect(await checker.accepts(["Zorblax", "quillon", "vantrel"])).toEqual([true, true, true]);
  });

  it.each([["   "], ["McAllister"], ["MCALLISTER "]])("writes nothing for %j when the word is blank or known", async (word) => {
    files.set("custom-words.json", ["mcallister"]);
    const { addCustomWord } = await freshChecker();
    await addCustomWord("mcallister").catch(() => null);
    files.set("custom-words.json", "untouched");
    await addCustomWord(word);
    expect(files.get("custom-words.json")).toBe("untouched");
    expect(localStorage.getItem("sc_custom_words")).toBeNull();
  });

  it("counts an unreadable key as no words", async () => {
    localStorage.setItem("sc_custom_words", "{not json");
    const { addCustomWord } = await freshChecker();
    await addCustomWord("quillon");
    expect(files.get("custom-words.json")).toEqual(["quillon"]);
  });
});
