// The boards of a package import: each target board of the routing dialog
// with items becomes a board, its groups' chapters its slots and their
// documents stacked cards; with several groups each group is a track.

import { createBoard } from "../records/boardRecord";
import { importedBoard, type ImportedBoard, type ImportedCard, type ImportedScene } from "./importedBoard";
import { flattenGroup, type BinderBeat, type BinderNode } from "./scrivenerBinder";

interface RoutedGroup {
  node: BinderNode;
  chapterUuids: ReadonlySet<string>;
}

export interface RoutedBoard {
  name: string;
  groups: RoutedGroup[];
}

const untitled = "(untitled)";

const cardOf = ({ title, html }: BinderBeat): ImportedCard => ({ title, html, version: html || null });

export function scrivenerBoards(importName: string, boards: readonly RoutedBoard[], now = Date.now()): ImportedBoard[] {
  const made: ImportedBoard[] = [];
  for (const board of boards) {
    const tracks = board.groups.length > 1;
    const scenes: ImportedScene[] = board.groups.flatMap((group, g) =>
      flattenGroup(group.node, group.chapterUuids).map((item, i) => ({
        ...cardOf(item),
        beats: item.beats.map(cardOf),
        trackTitle: tracks && i === 0 ? (group.node.title !== untitled ? group.node.title : `Track ${g + 1}`) : null,
      })),
    );
    if (scenes.length > 0) made.push(importedBoard(board.name, scenes, now));
  }
  if (made.length === 0) made.push({ board: createBoard(importName), versions: [] });
  return made;
}
