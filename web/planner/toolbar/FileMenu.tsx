// File ▾ and its menu: project, import, recent boards, save, export, tour,
// templates, examples, snapshots, history and clearing. Items whose command
// is not there are left out; every item closes the menu.

import { useRef, useState } from "react";
import type { RecentBoardEntry } from "../projects/recentBoards";
import { keyHint } from "../text/keyHints";
import { MenuCaption, MenuDivider, MenuFlyout, MenuItem, Popover } from "./MenuParts";
import type { ToolbarCommands } from "../panels/toolbarCommands";

export interface FileMenuProps {
  onNewProject: () => void;
  /** Runs the planner action of that id; the items name theirs. */
  run: (actionId: string) => void;
  recents: readonly RecentBoardEntry[];
  onSwitchBoard: (boardId: string) => void;
  /** The active board has a card or a titled slot. */
  exportable: boolean;
  commands: ToolbarCommands;
}

type Submenu = "templates" | "examples" | null;

export function FileMenu(props: FileMenuProps) {
  const { commands } = props;
  const [open, setOpen] = useState(false);
  const [submenu, setSubmenu] = useState<Submenu>(null);
  const button = useRef<HTMLButtonElement>(null);
  const close = () => {
    setOpen(false);
    setSubmenu(null);
  };
  // A top-level item closes an open submenu when the pointer reaches it; an item of the submenu keeps it open.
  const item = (label: string, run: () => void, hint?: string, caption?: string, inSubmenu = false) => (
    <MenuItem
      key={label}
      label={label}
      hint={hint}
      caption={caption}
      onPointerEnter={inSubmenu ? undefined : () => setSubmenu(null)}
      onSelect={() => {
        close();
        run();
      }}
    />
  );
  // An item that runs one of the planner's actions, as the menu item of that label does.
  const action = (label: string, actionId: string, hint?: string, inSubmenu = false) => item(label, () => props.run(actionId), hint, undefined, inSubmenu);
  const { templates, examples, snapshots, history } = commands;
  return (
    <div className="relative">
      <button
        ref={button}
        type="button"
        aria-haspopup="menu"
        aria-expanded={open}
        className="rounded-lg px-3 py-1.5 text-sm font-medium hover:bg-highlight"
        onClick={() => (open ? close() : setOpen(true))}
      >
        File ▾
      </button>
      <Popover open={open} onClose={close} anchor={button} label="File" className="absolute top-full left-0 mt-1 min-w-[200px]">
        {item("New Project", props.onNewProject)}
        {action("Close Project", "file-close")}
        <MenuDivider />
        {action("Open…", "file-open", keyHint("O"))}
        {commands.importScrivener && item("Import Scrivener Project…", commands.importScrivener)}
        {commands.importOutline && action("Import MultiMarkdown / OPML…", "file-import")}
        {props.recents.length > 0 && (
          <>
            <MenuDivider />
            <MenuCaption text="Recents" />
            {props.recents.map((board) => (
              <MenuItem
                key={board.id}
                label={board.name}
                onSelect={() => {
                  close();
                  props.onSwitchBoard(board.id);
                }}
              />
            ))}
          </>
        )}
        <MenuDivider />
        {action("Save", "file-save", keyHint("S"))}
        {action("Save As…", "file-save-as", keyHint("S", { shift: true }))}
        {commands.saveForCollaboration && action("Save for Collaboration…", "file-save-collab")}
        {commands.mergeStory && action("Merge Story…", "file-merge")}
        {props.exportable && commands.openExport && action("Export…", "file-export")}
        {commands.takeTour && action("Take a Tour", "file-tour", "↗")}
        {templates && (
          <Submenu label="Templates" open={submenu === "templates"} onOpen={() => setSubmenu("templates")}>
            {action("Story Structures", "tmpl-structures", undefined, true)}
            {action("Stack Templates", "tmpl-scene", undefined, true)}
            {action("Story Tropes", "tmpl-tropes", undefined, true)}
            <MenuDivider />
            {action("Save Current Project as Template", "tmpl-save", undefined, true)}
          </Submenu>
        )}
        {examples && examples.length > 0 && (
          <Submenu label="Story Examples" open={submenu === "examples"} onOpen={() => setSubmenu("examples")}>
            {examples.map((example) => item(example.label, example.load, undefined, example.caption, true))}
          </Submenu>
        )}
        {snapshots && action("Snapshots", "file-snapshots", snapshots.count > 0 ? String(snapshots.count) : undefined)}
        {history && action("History", "file-history", history.count > 0 ? String(history.count) : undefined)}
        {(commands.clearTrack || commands.clearAll) && <MenuDivider />}
        {commands.clearTrack && action("Clear Track", "file-clear-track")}
        {commands.clearAll && action("Clear All", "file-clear-all")}
      </Popover>
    </div>
  );
}

function Submenu(props: { label: string; open: boolean; onOpen: () => void; children: React.ReactNode }) {
  const row = useRef<HTMLDivElement>(null);
  return (
    <div ref={row} className="relative" onPointerEnter={props.onOpen}>
      <button
        type="button"
        role="menuitem"
        aria-haspopup="menu"
        aria-expanded={props.open}
        className="flex w-full items-center justify-between rounded-md px-3 py-1.5 text-left hover:bg-highlight"
        onClick={props.onOpen}
      >
        <span>{props.label}</span>
        <span className="text-navy-light">›</span>
      </button>
      {props.open && (
        <MenuFlyout row={row} label={props.label}>
          {props.children}
        </MenuFlyout>
      )}
    </div>
  );
}
