// What the panel's detail and the expanded view share: the engine's
// properties, each character's lists and row context, deletion with undo and
// the order of each list.

import type { CharacterEngineProps } from "./characterEngineProps";
import type { EntryContext } from "./EntrySection";
import type { EntryKind } from "./entryKinds";
import type { EntryOrder } from "./entryOrders";
import type { ProfileLists } from "./characterProfile";

export interface ProfileView {
  props: CharacterEngineProps;
  lists(name: string): ProfileLists;
  context(name: string, kind: EntryKind): EntryContext;
  deleteEntry(name: string, kind: EntryKind, id: string): void;
  orders: Readonly<Record<EntryKind, EntryOrder>>;
  setOrder(kind: EntryKind, order: EntryOrder): void;
  pickPhoto(name: string): void;
}
