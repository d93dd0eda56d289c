// The sticky notes as the planner page shows them: the notes panel over the
// board while the "notes" panel is open, the note in its editor, and the page
// actions that add and open notes. Each opening re-reads the panel's filters.

import { useEffect, useMemo, useRef, useState } from "react";
import { allChars, allLocationNames } from "../board/derivedLists";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import type { StickyNoteActions } from "../panels/mountProps";
import { useSidePanels, type SidePanels } from "../panels/sidePanels";
import { notesOfBeat } from "../records/sceneNotes";
import type { CardNotes } from "../store/cardNotes";
import { NotesPanel } from "./NotesPanel";
import { newStickyNote, readStickyNotes, type StickyNote } from "../records/stickyNotes";
import { taggedNoteOrder } from "./TaggedNotes";

const whole = (s: PlannerState) => s;

/** The board drag a note starts when pulled onto a card. */
interface NoteDrag {
  startNoteDrag(event: DragEvent, text: string): void;
}

export function useStickyNotes(store: PlannerStoreHandle, panels: SidePanels, drag: NoteDrag) {
  const open = useSidePanels(panels).notes !== "closed";
  const [editId, setEditId] = useState<string | null>(null);
  const [seed, setSeed] = useState({ tick: 0, chars: [] as readonly string[], locations: [] as readonly string[] });
  const wasOpen = useRef(open);
  // An opening from the toolbar or the menu starts with cleared filters, as the page's own actions do.
  useEffect(() => {
    if (open && !wasOpen.current) setSeed((s) => ({ ...s, tick: s.tick + 1 }));
    wasOpen.current = open;
  }, [open]);

  const actions = useMemo<StickyNoteActions>(() => {
    const show = (chars: readonly string[] = [], locations: readonly string[] = []) => {
      setSeed((s) => ({ tick: s.tick + 1, chars, locations }));
      wasOpen.current = true;
      panels.openSidePanel("notes");
    };
    const add = (fields: Partial<StickyNote>) => {
      const note = newStickyNote(Date.now(), fields);
      store.set((s) => ({ board: { ...s.board, stickyNotes: [...s.board.stickyNotes, note as unknown as (typeof s.board.stickyNotes)[number]] } }));
      setEditId(note.id);
      show();
    };
    return {
      addTaggedNote: (chars, locations) =>
        add({ category: chars.length ? "character" : null, chars: [...chars], locations: locations.length ? [...locations] : null }),
      addSlotNote: (slot, stackPosition) => add({ slotIndex: slot, stackPos: stackPosition }),
      openNote: (id) => {
        setEditId(id);
        show();
      },
      openNotesFiltered: (chars, locations) => show(chars, locations),
      toggleNotesPanel: () => (panels.get().notes === "closed" ? show() : panels.closeSidePanel("notes")),
    };
  }, [store, panels]);

  const cardNotes = useMemo<CardNotes>(
    () => ({
      openCardNotes: (beat) => {
        const [newest] = taggedNoteOrder(notesOfBeat(readStickyNotes(store.get().board.stickyNotes), beat));
        if (newest) actions.openNote(newest.id);
        else actions.addSlotNote(beat.slotIdx, beat.stackIdx);
      },
    }),
    [store, actions],
  );

  const element = open ? (
    <NotesOverlay store={store} panels={panels} drag={drag} editId={editId} setEditId={setEditId} seed={seed} />
  ) : null;
  return { element, actions, cardNotes };
}

interface OverlayProps {
  store: PlannerStoreHandle;
  panels: SidePanels;
  drag: NoteDrag;
  editId: string | null;
  setEditId(id: string | null): void;
  seed: { tick: number; chars: readonly string[]; locations: readonly string[] };
}

function NotesOverlay({ store, panels, drag, editId, setEditId, seed }: OverlayProps) {
  const state = usePlannerState(whole, store);
  const { board, records, planners, activeId } = state;
  const notes = useMemo(() => readStickyNotes(board.stickyNotes), [board.stickyNotes]);
  const chars = useMemo(() => allChars(board, records.extraChars, planners, activeId), [board, records.extraChars, planners, activeId]);
  const locations = useMemo(
    () => allLocationNames(board, records.extraLocs, planners, activeId),
    [board, records.extraLocs, planners, activeId],
  );
  const close = () => panels.closeSidePanel("notes");
  return (
    <div data-notes-overlay className="fixed bottom-0 right-0 top-0 z-[800] border-l border-slate-200 shadow-2xl" style={{ width: "min(640px, 90vw)" }}>
      <NotesPanel
        notes={notes}
        allChars={chars}
        allLocations={locations}
        charColors={records.charColors}
        onChange={(next) => store.set((s) => ({ board: { ...s.board, stickyNotes: next as unknown as typeof s.board.stickyNotes } }))}
        onNoteDragStart={(event, text) => drag.startNoteDrag(event.nativeEvent, text)}
        noteEditId={editId}
        setNoteEditId={setEditId}
        slotTitles={board.slotTitles}
        stackTitles={board.stackTitles}
        onClose={close}
        initialFilterChars={seed.chars}
        initialFilterLocs={seed.locations}
        seedTick={seed.tick}
      />
    </div>
  );
}
