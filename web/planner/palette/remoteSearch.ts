// The palette's two service searches, run together a moment after the last
// change of the query. Only the newest query's answer is shown; a failure
// shows no results and says nothing. Each answer is read within bounds (see
// store/serviceAnswer), so a huge or hostile one can neither hold the window
// nor fill the popover.

import { psychCardOf, techniqueOf, type PsychCard, type Technique } from "../../library/cards/cardRecords";
import { answerRecords } from "../store/serviceAnswer";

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

/** The records of one search answer, each read as its kind. */
async function searchAnswer<T>(path: string, limit: number, read: (doc: unknown) => T | null): Promise<T[]> {
  const records = await answerRecords(await fetch(path), limit);
  return records.map(read).filter((record): record is T => record !== null);
}

/** Both searches of the service for the trimmed query; rejects when either fails. */
export async function searchLibrary(query: string): Promise<RemoteResults> {
  const search = encodeURIComponent(query.trim());
  const [techniques, psychCards] = await Promise.all([
    searchAnswer(`/api/techniques?search=${search}&limit=${techniqueLimit}`, techniqueLimit, techniqueOf),
    searchAnswer(`/api/psych-cards/search?search=${search}&limit=${psychCardLimit}`, psychCardLimit, psychCardOf),
  ]);
  return { techniques, psychCards };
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
