// The question a save asks when the project's file on disk is no longer the
// one this window opened or last saved (another window or program saved it
// since): the page shows it while asked, and the save waits for the answer.

import { useSyncExternalStore } from "react";

export interface FileChangedQuestion {
  /** Shows the question about the file of that name; true once the writer chose Overwrite, false for Cancel. */
  ask(fileName: string): Promise<boolean>;
  /** The name of the file asked about while the question is shown, else null. */
  getState(): string | null;
  subscribe(listener: () => void): () => void;
  answer(overwrite: boolean): void;
}

export function createFileChangedQuestion(): FileChangedQuestion {
  let asked: { fileName: string; resolve: (overwrite: boolean) => void } | null = null;
  const listeners = new Set<() => void>();
  const notify = () => {
    for (const listener of [...listeners]) listener();
  };

  return {
    ask(fileName) {
      // Saves run one at a time, so a question never stands over another; if one did, it is answered Cancel.
      asked?.resolve(false);
      return new Promise((resolve) => {
        asked = { fileName, resolve };
        notify();
      });
    },
    getState: () => asked?.fileName ?? null,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    answer(overwrite) {
      const current = asked;
      asked = null;
      notify();
      current?.resolve(overwrite);
    },
  };
}

export function useFileChangedQuestion(question: FileChangedQuestion): string | null {
  return useSyncExternalStore(question.subscribe, question.getState);
}
