// One character in the panel: photo, name, the four tabs (bio, facts,
// backstory, motivations) and "Remove Character".

import { useState } from "react";
import { characterColor } from "../records/colors";
import { BioFields } from "./BioFields";
import { CharacterAvatar } from "./CharacterAvatar";
import { CharacterNotes } from "./EngineNotes";
import { EntrySection } from "./EntrySection";
import { InScenes, sceneMotivations } from "./InScenes";
import type { ProfileView } from "./profileView";
import { own, withOwn } from "../records/recordValues";
import { RenameField } from "./RenameField";
import { motivationCount, removalText } from "./characterList";
import { EngineDetail } from "./EngineDetail";

export type DetailTab = "bio" | "facts" | "backstory" | "motivations";

const tabs: readonly { tab: DetailTab; label: string }[] = [
  { tab: "bio", label: "Bio" },
  { tab: "facts", label: "Facts" },
  { tab: "backstory", label: "Backstory" },
  { tab: "motivations", label: "Motivations" },
];

export interface CharacterDetailProps {
  name: string;
  view: ProfileView;
  tab: DetailTab;
  onTab(tab: DetailTab): void;
  onBack(): void;
  onExpand(): void;
  onRenamed(oldName: string, newName: string): void;
  onRemoved(): void;
}

export function CharacterDetail({ name, view, tab, onTab, onBack, onExpand, onRenamed, onRemoved }: CharacterDetailProps) {
  const { props } = view;
  const [renameDraft, setRenameDraft] = useState<string | null>(null);
  const photos = props.charPhotos ?? {};
  const photo = own(photos, name);
  const lists = view.lists(name);
  const inScenes = sceneMotivations(name, props.slotMotivations);
  const hint = renameDraft !== null ? "Enter to save, Esc to cancel" : photo ? "Tap photo to replace · ✕ to remove · Click name to rename" : "Tap photo to add · Click name to rename";

  return (
    <EngineDetail
      kind="character"
      name={name}
      noun="Character"
      removalText={() =>
        removalText({
          motivations: motivationCount(name, props.charProfiles, props.slotMotivations),
          facts: lists.entries("facts").length,
          backstory: lists.entries("backstory").length,
        })
      }
      onRemove={props.onDeleteChar}
      onRemoved={onRemoved}
    >
      <button type="button" className="self-start text-xs underline" onClick={onBack}>
        All characters
      </button>
      <div className="flex items-center gap-2">
        <span className="relative">
          <button type="button" title="Upload character photo" onClick={() => view.pickPhoto(name)}>
            <CharacterAvatar name={name} photo={photo} color={characterColor(name, props.charColors)} size={56} />
          </button>
          {photo && props.onCharPhotosChange && (
            <button type="button" title="Remove photo" className="absolute -top-1 -right-1 rounded-full bg-white px-1 text-[10px] text-slate-800 shadow" onClick={() => props.onCharPhotosChange?.(withOwn(photos, name, undefined))}>
              ✕
            </button>
          )}
        </span>
        <div className="flex min-w-0 flex-1 flex-col">
          {props.onRename ? (
            <RenameField
              name={name}
              draft={renameDraft}
              onDraftChange={setRenameDraft}
              onRename={(next) => {
                props.onRename?.(name, next);
                onRenamed(name, next);
              }}
            />
          ) : (
            <span className="truncate text-base font-semibold">{name}</span>
          )}
          <span className="text-[11px] opacity-70">{hint}</span>
        </div>
      </div>
      <button type="button" className="self-start rounded bg-slate-200 px-2 py-0.5 text-xs text-slate-800" onClick={onExpand}>
        Expand Character View
      </button>
      <CharacterNotes props={props} name={name} />
      <div role="tablist" className="flex gap-1">
        {tabs.map((t) => (
          <button key={t.tab} type="button" role="tab" aria-selected={tab === t.tab} className={`flex-1 rounded px-1 py-1 text-xs ${tab === t.tab ? "bg-slate-700 text-white" : "bg-slate-200 text-slate-700"}`} onClick={() => onTab(t.tab)}>
            {t.label}
          </button>
        ))}
      </div>
      {tab === "bio" ? (
        <BioFields bio={own(props.charBios ?? {}, name) ?? {}} onChange={props.onCharBioChange && ((bio) => props.onCharBioChange?.(name, bio))} />
      ) : (
        <EntrySection
          key={`${name}/${tab}`}
          kind={tab}
          entries={lists.entries(tab)}
          onChange={(entries) => lists.change(tab, entries)}
          onDeleteEntry={(id) => view.deleteEntry(name, tab, id)}
          order={view.orders[tab]}
          onOrderChange={(order) => view.setOrder(tab, order)}
          context={view.context(name, tab)}
          inScenes={tab === "motivations" && inScenes.length > 0 ? <InScenes items={inScenes} slotTitles={props.slotTitles} onNavigateToSlot={props.onNavigateToSlot} /> : undefined}
        />
      )}
    </EngineDetail>
  );
}
