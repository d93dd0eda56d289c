// The palette's two service searches, run together a moment after the last
// change of the query. Only the newest query's answer is shown; a failure
// shows no results and says nothing.

import { listOf, psychCardOf, techniqueOf, type PsychCard, type Technique } from "../../library/cards/cardRecords";

const searchDelayMs = 250;
const techniqueLimit = 10;
const psychCardLimit = 6;

export interface RemoteResults {
  techniques: readonly Technique[];
  psychCards: readonly PsychCard[];
}

export interface RemoteSearchView extends RemoteResults {
  searching: boolean;
}

const none: RemoteResults = { techniques: [], psychCards: [] };

async function dataOf(path: string): Promise<unknown> {
  const answer = await fetch(path);
  if (!answer.ok) throw new Error(`${path}: HTTP ${answer.status}`);
  const body: unknown = await answer.json();
  if (typeof body !== "object" || body === null || !("data" in body) || !Array.isArray(body.data)) throw new Error(`${path}: no list`);
  return body.data;
}

/** Both searches of the service for the trimmed query; rejects when either fails. */
export async function searchLibrary(query: string): Promise<RemoteResults> {
  const search = encodeURIComponent(query.trim());
  const [techniques, psychCards] = await Promise.all([
    dataOf(`/api/techniques?search=${search}&limit=${techniqueLimit}`),
    dataOf(`/api/psych-cards/search?search=${search}&limit=${psychCardLimit}`),
  ]);
  return {
    techniques: listOf(techniques, techniqueOf).slice(0, techniqueLimit),
    psychCards: listOf(psychCards, psychCardOf).slice(0, psychCardLimit),
  };
}

/**
 * Each `change` cancels the search still waiting for its moment and shows
 * the query as being searched (a blank one as nothing at all); `stop`
 * forgets everything pending.
 */
export function createRemoteSearch(show: (view: RemoteSearchView) => void, find: (query: string) => Promise<RemoteResults> = searchLibrary) {
  let timer: ReturnType<typeof setTimeout> | undefined;
  let latest = 0;
  const stop = () => {
    clearTimeout(timer);
    latest++;
  };
  return {
    change(query: string): void {
      stop();
      const asked = latest;
      if (!query.trim()) {
        show({ searching: false, ...none });
        return;
      }
      show({ searching: true, ...none });
      timer = setTimeout(() => {
        find(query).then(
          (results) => asked === latest && show({ searching: false, ...results }),
          () => asked === latest && show({ searching: false, ...none }),
        );
      }, searchDelayMs);
    },
    stop,
  };
}
