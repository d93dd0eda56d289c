import { vantryReadJson, vantryWriteJson } from "../../../platform/desktopBridge";
import type { SpellLanguage, SpellRequest } from "./spellProtocol";

// The page's side of spell checking: the chosen language, the personal
// dictionary, and verdicts per word cached in front of the spelling worker.

export type { SpellLanguage };

export const languageKey = "sc_lang";
export const customWordsKey = "sc_custom_words";
export const customWordsFile = "custom-words.json";

export function storedLanguage(): SpellLanguage {
  try {
    return localStorage.getItem(languageKey) === "en_US" ? "en_US" : "en_GB";
  } catch {
    return "en_GB";
  }
}

export function storeLanguage(language: SpellLanguage): void {
  try {
    localStorage.setItem(languageKey, language);
  } catch {
    // Without storage the choice lasts for this page only.
  }
}

/** Where the checking runs: the worker in the program, in process under test. */
export type SpellBackend = (request: SpellRequest) => Promise<unknown>;

/** The spelling worker; `script` names its built file where the page was not built with it. */
export function spellWorkerBackend(script?: URL): SpellBackend {
  const worker = script
    ? new Worker(script, { type: "module" })
    : new Worker(new URL("./spellWorker.ts", import.meta.url), { type: "module" });
  const waiting = new Map<number, { resolve: (value: unknown) => void; reject: (error: Error) => void }>();
  let next = 0;
  worker.onmessage = (event: MessageEvent<{ id: number; result?: unknown; error?: string }>) => {
    const { id, result, error } = event.data;
    const call = waiting.get(id);
    waiting.delete(id);
    if (error !== undefined) call?.reject(new Error(error));
    else call?.resolve(result);
  };
  return (request) =>
    new Promise((resolve, reject) => {
      const id = next++;
      waiting.set(id, { resolve, reject });
      worker.postMessage({ id, request });
    });
}

let backend: SpellBackend | null = null;
const ask = (request: SpellRequest) => (backend ??= spellWorkerBackend())(request);

/** Replaces where the checking runs, for tests and benchmarks; forgets every verdict. */
export function setSpellBackend(next: SpellBackend): void {
  backend = next;
  verdicts.clear();
  loads.clear();
  seeded = null;
}

function readStoredWords(): unknown {
  try {
    return JSON.parse(localStorage.getItem(customWordsKey) ?? "null");
  } catch {
    return null;
  }
}

let personal: Promise<string[]> | null = null;
/** The personal words in lower case, which every checker accepts in any case. */
const ownWords = new Set<string>();
let seeded: Promise<unknown> | null = null;

/** The personal words: the union of the file and the key, read once per page. */
function personalWords(): Promise<string[]> {
  personal ??= (async () => {
    const fromFile = await vantryReadJson<unknown>(customWordsFile).catch(() => null);
    const words: string[] = [];
    for (const list of [fromFile, readStoredWords()]) {
      if (!Array.isArray(list)) continue;
      for (const word of list) if (typeof word === "string" && word.trim() && !words.includes(word)) words.push(word);
    }
    for (const word of words) ownWords.add(word.toLowerCase());
    return words;
  })();
  return personal;
}

/** Hands the personal words to the worker once, before its first checker is built. */
function seedBackend(): Promise<unknown> {
  seeded ??= personalWords().then((words) => (words.length > 0 ? ask({ op: "add", words: [...words] }) : null));
  return seeded;
}

const verdicts = new Map<SpellLanguage, Map<string, boolean>>();
const loads = new Map<SpellLanguage, Promise<void>>();

export interface SpellChecker {
  language: SpellLanguage;
  /** Per word, whether it is spelt right. */
  accepts(words: readonly string[]): Promise<boolean[]>;
}

/** The checker of the language, or of the stored one; built once and shared. */
export async function loadDictionary(language: SpellLanguage = storedLanguage()): Promise<SpellChecker> {
  let load = loads.get(language);
  if (!load) {
    load = seedBackend().then(async () => {
      await ask({ op: "load", language, base: new URL("/dictionaries/", location.href).href });
    });
    loads.set(language, load);
    load.catch(() => loads.delete(language));
  }
  await load;
  const own = ownWords;
  return {
    language,
    accepts: async (words) => {
      let known = verdicts.get(language);
      if (!known) verdicts.set(language, (known = new Map()));
      const cache = known;
      const unknown = [...new Set(words.filter((word) => !cache.has(word) && !own.has(word.toLowerCase())))];
      if (unknown.length > 0) {
        const answers = (await ask({ op: "check", language, words: unknown })) as boolean[];
        unknown.forEach((word, i) => cache.set(word, answers[i]));
      }
      return words.map((word) => own.has(word.toLowerCase()) || cache.get(word) === true);
    },
  };
}

/** At most eight corrections for the word, nearest first. */
export async function suggestWords(word: string, language: SpellLanguage = storedLanguage()): Promise<string[]> {
  await loadDictionary(language);
  return (await ask({ op: "suggest", language, word })) as string[];
}

/** Adds a word, in lower case, to the personal dictionary and to every checker. */
export async function addCustomWord(word: string): Promise<void> {
  const entry = word.trim().toLowerCase();
  if (!entry) return;
  const words = await personalWords();
  if (words.some((known) => known.toLowerCase() === entry)) return;
  words.push(entry);
  ownWords.add(entry);
  verdicts.clear();
  await ask({ op: "add", words: [entry] }).catch(() => null);
  try {
    localStorage.setItem(customWordsKey, JSON.stringify(words));
  } catch {
    // The file still keeps the word.
  }
  await vantryWriteJson(customWordsFile, words).catch(() => false);
}
