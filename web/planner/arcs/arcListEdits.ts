// Edits of one arc item that the chain views and the Arcs overview write
// into the page's current lists.

import type { PlannerStoreHandle } from "../store/plannerStore";
import { arcListOf, withArcNote, type ArcItem, type ArcKind, type ArcNote } from "../records/arcRecords";

/** Stores the note of one slot in the item's `arcNotes`; `null` takes the slot's note away. */
export function storeArcNote(store: PlannerStoreHandle, kind: ArcKind, id: string, slot: number, note: ArcNote | null): void {
  const name = arcListOf[kind];
  store.set((s) => {
    const list = s.records[name] as unknown as readonly ArcItem[];
    const next = list.map((item) => (item.id === id ? withArcNote(item, slot, note ?? { note: "", color: null }) : item));
    return { records: { ...s.records, [name]: next } };
  });
}
