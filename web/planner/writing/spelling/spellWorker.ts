import { createSpellEngine, type SpellEngine } from "./spellEngine";
import type { SpellRequest, SpellLanguage } from "./spellProtocol";
import { appendAll } from "../../records/lists";

// The spelling worker: builds each language's checker once and answers the
// page's questions in the order they came, off the page's thread.

const engines = new Map<SpellLanguage, Promise<SpellEngine>>();
const added: string[] = [];
let base = "";

async function fetchText(path: string): Promise<string> {
  const response = await fetch(path);
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  return response.text();
}

function engine(language: SpellLanguage): Promise<SpellEngine> {
  let known = engines.get(language);
  if (!known) {
    known = Promise.all([fetchText(`${base}${language}.aff`), fetchText(`${base}${language}.dic`)]).then(([aff, dic]) => {
      const built = createSpellEngine(aff, dic);
      for (const word of added) built.add(word);
      return built;
    });
    known.catch(() => engines.delete(language));
    engines.set(language, known);
  }
  return known;
}

async function answer(request: SpellRequest): Promise<unknown> {
  switch (request.op) {
    case "load":
      base = request.base;
      await engine(request.language);
      return null;
    case "check": {
      const built = await engine(request.language);
      return request.words.map((word) => built.correct(word));
    }
    case "suggest":
      return (await engine(request.language)).suggest(request.word);
    case "add":
      appendAll(added, request.words);
      for (const known of engines.values()) {
        const built = await known.catch(() => null);
        for (const word of request.words) built?.add(word);
      }
      return null;
  }
}

let queue: Promise<unknown> = Promise.resolve();
self.onmessage = (event: MessageEvent<{ id: number; request: SpellRequest }>) => {
  const { id, request } = event.data;
  queue = queue.then(() =>
    answer(request).then(
      (result) => self.postMessage({ id, result }),
      (error: unknown) => self.postMessage({ id, error: String(error) }),
    ),
  );
};
