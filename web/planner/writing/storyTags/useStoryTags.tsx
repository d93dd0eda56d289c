// The beat writer's story tags: the right-click that picks the menu, the
// menu's actions on the saved range, and the count of tags in the editor.

import { useCallback, useRef, useState, type MouseEvent, type RefObject } from "react";
import { backstoryCategories, characterFactCategories } from "../../records/characterTables";
import type { CharacterFact } from "../../records/characterRecords";
import { entryId } from "../../records/entryIds";
import type { StoryTagType } from "../../text/noteMarkup";
import { entriesOf } from "../sceneContext/sceneEntries";
import type { MarkerItem } from "./markerItems";
import { StoryTagMenu, type SaveKind, type TagGroup } from "./StoryTagMenu";
import { contextMenuMode, countStoryTags, removeStoryTag, storyTagAt, tagRange } from "./storyTagging";

/** What the writer hands the tags: the beat's records and the callbacks that create them. */
export interface StoryTagSources {
  slotIdx: number | null;
  markerSqs: readonly MarkerItem[];
  markerPlants: readonly MarkerItem[];
  motivations: readonly MarkerItem[];
  allChars: readonly string[];
  charFacts?: Readonly<Record<string, readonly CharacterFact[]>>;
  charBackstory?: Readonly<Record<string, readonly CharacterFact[]>>;
  onCharFactsChange?: (character: string, entries: CharacterFact[]) => void;
  onCharBackstoryChange?: (character: string, entries: CharacterFact[]) => void;
  onCreateSq?: (text: string, type: string) => MarkerItem | null | undefined;
  onCreatePlant?: (name: string, type: string) => MarkerItem | null | undefined;
  onCreateKnowledgeItem?: (text: string, type: string) => MarkerItem | null | undefined;
  /** Appends a motivation entry to the writer's copy for the character. */
  addMotivation: (character: string, type: string, text: string) => void;
  /** The editor's text changed. */
  onEdited: () => void;
  /** Opens the spelling menu over a misspelled word, preventing the event's default when it does. */
  spellingMenu: (event: MouseEvent) => void;
  dark?: boolean;
}

interface OpenMenu {
  mode: "tag" | "untag";
  x: number;
  y: number;
  range: Range | null;
  tag: HTMLElement | null;
}

/** A copy of the selection's first range when it is non-empty and inside the editor. */
function selectedRange(editor: HTMLElement): Range | null {
  const selection = editor.ownerDocument.getSelection();
  if (!selection || selection.rangeCount === 0 || selection.isCollapsed) return null;
  const range = selection.getRangeAt(0);
  return editor.contains(range.commonAncestorContainer) ? range.cloneRange() : null;
}

export function useStoryTags(editorRef: RefObject<HTMLElement | null>, sources: StoryTagSources) {
  const latest = useRef(sources);
  latest.current = sources;
  const [count, setCount] = useState(0);
  const [menu, setMenu] = useState<OpenMenu | null>(null);
  // The selection as it was at the press: a right-click may select a word before the menu event.
  const pressed = useRef<{ range: Range | null } | null>(null);

  const recount = useCallback(() => {
    const editor = editorRef.current;
    setCount(editor ? countStoryTags(editor) : 0);
  }, [editorRef]);

  const close = useCallback(() => setMenu(null), []);

  const onMouseDown = (event: MouseEvent) => {
    const editor = editorRef.current;
    if (!editor || !(event.button === 2 || (event.button === 0 && event.ctrlKey))) return;
    pressed.current = { range: selectedRange(editor) };
  };

  const onContextMenu = (event: MouseEvent) => {
    const editor = editorRef.current;
    if (!editor) return;
    const press = pressed.current;
    pressed.current = null;
    const tag = storyTagAt(editor, event.target);
    const range = press ? press.range : selectedRange(editor);
    let misspelled = false;
    if (!tag && !range) {
      latest.current.spellingMenu(event);
      misspelled = event.defaultPrevented;
    }
    const mode = contextMenuMode({ onTag: !!tag, selected: !!range, misspelled });
    if (mode !== "tag" && mode !== "untag") return;
    event.preventDefault();
    setMenu({ mode, x: event.clientX, y: event.clientY, range: mode === "tag" ? range : null, tag });
  };

  const tagWith = (type: StoryTagType, item: MarkerItem | null | undefined) => {
    const editor = editorRef.current;
    if (editor && item && menu?.range && tagRange(editor, menu.range, type, item)) {
      latest.current.onEdited();
      recount();
    }
    close();
  };

  const selectedText = menu?.range?.toString() ?? "";

  const choose = (group: TagGroup, item: MarkerItem, motivationType: string) => {
    if (group === "motivation" && selectedText.trim()) latest.current.addMotivation(item.label, motivationType, selectedText.trim());
    tagWith(group, item);
  };

  const create = (group: "sq" | "plant", text: string, type: string) => {
    const trimmed = text.trim();
    if (!trimmed) return close();
    const make = group === "sq" ? latest.current.onCreateSq : latest.current.onCreatePlant;
    tagWith(group, make?.(trimmed, type));
  };

  const save = (kind: SaveKind, fields: { type: string; character: string | null; category: string }) => {
    const text = selectedText.trim();
    const s = latest.current;
    if (!text) return;
    if (kind === "knowledge") return tagWith("knowledge", s.onCreateKnowledgeItem?.(text, fields.type));
    const character = fields.character;
    if (!character) return;
    const table = kind === "fact" ? characterFactCategories : backstoryCategories;
    const category = table.find((c) => c.type === fields.category) ?? table[0];
    const entry: CharacterFact = { id: entryId(), category: category.type, text, sceneRefs: s.slotIdx === null ? [] : [s.slotIdx] };
    const lists = kind === "fact" ? s.charFacts : s.charBackstory;
    const change = kind === "fact" ? s.onCharFactsChange : s.onCharBackstoryChange;
    change?.(character, [...entriesOf(lists, character), entry]);
    tagWith(kind, { id: entry.id, label: `${character}: ${category.label}`, color: category.color, subtype: category.type });
  };

  const removeTag = () => {
    const editor = editorRef.current;
    if (editor && menu?.tag && editor.contains(menu.tag)) {
      removeStoryTag(editor, menu.tag);
      latest.current.onEdited();
      recount();
    }
    close();
  };

  const element = menu && (
    <StoryTagMenu
      mode={menu.mode}
      x={menu.x}
      y={menu.y}
      selectedText={selectedText}
      markerSqs={sources.markerSqs}
      markerPlants={sources.markerPlants}
      motivations={sources.motivations}
      allChars={sources.allChars}
      canCreateSq={!!sources.onCreateSq}
      canCreatePlant={!!sources.onCreatePlant}
      canSaveKnowledge={!!sources.onCreateKnowledgeItem}
      dark={sources.dark}
      onRemoveTag={removeTag}
      onChoose={choose}
      onCreate={create}
      onSave={save}
      onClose={close}
    />
  );

  return { count, recount, onMouseDown, onContextMenu, menuOpen: menu !== null, closeMenu: close, element };
}
