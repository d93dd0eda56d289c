import { readFileSync } from "node:fs";
import { join } from "node:path";
import { createSpellEngine, type SpellEngine } from "../spellEngine";
import type { SpellBackend } from "../spellChecker";
import type { SpellLanguage } from "../spellProtocol";

// The real dictionaries, read from the program's assets, run in the test's
// own process in place of the worker.

// Tests run from the web folder.
const dictionaries = join(process.cwd(), "..", "assets", "dictionaries");
const built = new Map<SpellLanguage, SpellEngine>();

export function realEngine(language: SpellLanguage): SpellEngine {
  let engine = built.get(language);
  if (!engine) {
    const read = (ext: string) => readFileSync(join(dictionaries, `${language}.${ext}`), "utf8");
    engine = createSpellEngine(read("aff"), read("dic"));
    built.set(language, engine);
  }
  return engine;
}

/** A backend over fresh copies of the real checkers: words added reach only this backend's. */
export function inProcessBackend(): SpellBackend {
  const added: string[] = [];
  return async (request) => {
    switch (request.op) {
      case "load":
        realEngine(request.language);
        return null;
      case "check": {
        const engine = realEngine(request.language);
        return request.words.map((word) => engine.correct(word) || added.includes(word.toLowerCase()));
      }
      case "suggest":
        return realEngine(request.language).suggest(request.word);
      case "add":
        added.push(...request.words);
        return null;
    }
  };
}
