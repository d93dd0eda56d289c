// The Character Engine side panel: the project's characters as a list, one
// character's profile in the panel's full state, and the expanded view. The
// page hands in every record with its callbacks (see characterEngineProps).

import { useCallback, useEffect, useRef, useState } from "react";
import { EngineFrame, useEngineSelection, usePendingLink } from "./EngineFrame";
import type { CharacterEngineProps } from "./characterEngineProps";
import { motivationCount } from "./characterList";
import { loadCharacterPhoto } from "./characterPhoto";
import { deleteEntryWithUndo, entryContext, orphanRequest, profileLists } from "./characterProfile";
import { CharacterDetail, type DetailTab } from "./CharacterDetail";
import { CharacterList } from "./CharacterList";
import type { EntryKind } from "./entryKinds";
import { entryKinds } from "./entryKinds";
import type { EntryOrder } from "./entryOrders";
import { ExpandedCharacterView } from "./ExpandedCharacterView";
import { addSceneRef, updateEntry } from "./profileEdits";
import type { ProfileView } from "./profileView";
import { own, withOwn } from "../records/recordValues";
import { useDeleteWithUndo } from "./useDeleteWithUndo";

export type { CharacterEngineProps } from "./characterEngineProps";

const initialOrders = (): Record<EntryKind, EntryOrder> => ({
  facts: entryKinds.facts.initialOrder,
  backstory: entryKinds.backstory.initialOrder,
  motivations: entryKinds.motivations.initialOrder,
});

/** A scene made for an entry, linked once the records show the new board. */
interface PendingLink {
  name: string;
  kind: EntryKind;
  id: string;
  slot: number;
}

export function CharacterEngine(props: CharacterEngineProps) {
  const { state } = props;
  const { selected, setSelected, detailed, select } = useEngineSelection(state, props.allChars, props.onStateChange);
  const [tab, setTab] = useState<DetailTab>("motivations");
  const [orders, setOrders] = useState(initialOrders);
  const [expandedOpen, setExpandedOpen] = useState(false);
  const { deleteWithUndo, snackbar } = useDeleteWithUndo();
  const photoInput = useRef<HTMLInputElement>(null);
  const photoTarget = useRef<string | null>(null);
  // Renames made here, so an undo lands on the character's name as it is then.
  const renames = useRef(new Map<string, string>());
  const latest = useRef(props);
  latest.current = props;
  // Photos finishing one after another each land on the map as it is then.
  const photos = useRef(props.charPhotos ?? {});
  photos.current = props.charPhotos ?? {};

  const nameOf = useCallback((name: string) => {
    let current = name;
    for (let seen = 0; renames.current.has(current) && seen < 100; seen++) current = renames.current.get(current) as string;
    return current;
  }, []);

  // A requested character is selected as a click on its row selects it: its profile is shown.
  useEffect(() => {
    if (!props.focusChar) return;
    setSelected(props.focusChar);
    if (state !== "full") props.onStateChange("full");
    props.onFocusCharConsumed?.();
  }, [props.focusChar]);

  useEffect(() => {
    if (props.openCanvasSignal) setExpandedOpen(true);
  }, [props.openCanvasSignal]);

  const setPendingLink = usePendingLink((link: PendingLink) => {
    const lists = profileLists(props, link.name);
    const entry = lists.entries(link.kind).find((e) => e.id === link.id);
    if (entry) lists.change(link.kind, updateEntry(lists.entries(link.kind), entry.id, addSceneRef(entry, link.slot, null, props.boardId)));
  });

  if (state === "closed") return null;

  const pickPhoto = (name: string) => {
    if (!props.onCharPhotosChange) return;
    photoTarget.current = name;
    photoInput.current?.click();
  };

  const onPhotoChosen = async (input: HTMLInputElement) => {
    const file = input.files?.[0];
    const name = photoTarget.current;
    input.value = "";
    if (!file || name === null) return;
    try {
      const url = await loadCharacterPhoto(file);
      const next = withOwn(photos.current, nameOf(name), url);
      photos.current = next;
      latest.current.onCharPhotosChange?.(next);
    } catch (error) {
      window.alert(error instanceof Error && error.message ? error.message : "Upload failed.");
    }
  };

  const view: ProfileView = {
    props,
    // An edit handed on as the row goes away may come after a rename made at the same moment.
    lists: (name) => ({ ...profileLists(props, name), change: (kind, entries) => profileLists(latest.current, nameOf(name)).change(kind, entries) }),
    context: (name, kind) =>
      entryContext(props, name, {
        onSetBioAge: (age) => props.onCharBioChange?.(name, { ...(own(props.charBios ?? {}, name) ?? {}), age: String(age) }),
        addOrphanScene: props.onAddOrphanScene
          ? (entry) => {
              const slot = props.onAddOrphanScene?.(orphanRequest(name, entry));
              if (typeof slot === "number") setPendingLink({ name, kind, id: entry.id, slot });
            }
          : undefined,
      }),
    deleteEntry: (name, kind, id) => deleteEntryWithUndo(() => ({ props: latest.current, nameOf }), deleteWithUndo, name, kind, id),
    orders,
    setOrder: (kind, order) => setOrders((o) => ({ ...o, [kind]: order })),
    pickPhoto,
  };

  return (
    <EngineFrame
      kind="character"
      state={state}
      panelWidth={props.panelWidth}
      icon="☺"
      title="Character Engine"
      onClose={() => props.onStateChange("closed")}
      actions={
        <>
          {props.onScanCharacters && (
            <button type="button" title="Scan beats for character mentions" onClick={props.onScanCharacters}>
              🔍
            </button>
          )}
          <button type="button" title="Expand character view" onClick={() => setExpandedOpen(true)}>
            ⤢
          </button>
        </>
      }
      after={
        <>
          <input ref={photoInput} type="file" accept="image/jpeg,image/png" data-character-photo-input className="hidden" onChange={(e) => void onPhotoChosen(e.currentTarget)} />
          {expandedOpen && <ExpandedCharacterView view={view} selected={selected} onSelect={setSelected} onClose={() => setExpandedOpen(false)} />}
          {snackbar}
        </>
      }
    >
      {detailed ? (
        <CharacterDetail
          key={detailed}
          name={detailed}
          view={view}
          tab={tab}
          onTab={setTab}
          onBack={() => setSelected(null)}
          onExpand={() => setExpandedOpen(true)}
          onRenamed={(oldName, newName) => {
            renames.current.set(oldName, newName);
            setSelected(newName);
          }}
          onRemoved={() => setSelected(null)}
        />
      ) : (
        <CharacterList
          chars={props.allChars}
          order={props.charOrder}
          onOrderChange={props.onCharOrderChange}
          charColors={props.charColors}
          onColorChange={props.onColorChange}
          charPhotos={props.charPhotos ?? {}}
          activeFilters={props.activeFilters}
          onToggleFilter={props.onToggleFilter}
          onClearFilters={props.onClearFilters}
          motivationCount={(name) => motivationCount(name, props.charProfiles, props.slotMotivations)}
          onPickPhoto={pickPhoto}
          onSelect={select}
          onAddChar={props.onAddChar}
        />
      )}
    </EngineFrame>
  );
}
