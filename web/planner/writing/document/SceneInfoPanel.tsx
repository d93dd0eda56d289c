// The manuscript's scene information beside the pages: the active beat's
// notes above and its Scene Context below. Purpose and motivations are the
// slot's own and are set at once.

import type { ScenePurpose } from "../../records/codecs/scenePurpose";
import { motivationTypes, newMotivationEntry, type MotivationEntry } from "../../records/motivationTypes";
import type { BeatWriterSceneProps } from "../beatWriter/sceneProps";
import { SceneContextPanel } from "../sceneContext/SceneContextPanel";
import { SceneNotesFlyout } from "../sceneNotes/SceneNotesFlyout";

type Motivations = Record<string, MotivationEntry[]>;

/** What the panel shows and changes for one beat. */
export interface SceneInfo extends BeatWriterSceneProps {
  slotIdx: number;
  stackIdx: number | null;
  cardUid: string | null;
  /** The scene's characters. */
  chars: readonly string[];
  allChars: readonly string[];
  allLocations: readonly string[];
  purpose: ScenePurpose;
  onPurposeChange: (purpose: ScenePurpose) => void;
  motivations: Motivations;
  onMotivationsChange: (motivations: Motivations) => void;
}

const panelWidth = 380;

export function SceneInfoPanel({ info, dark, activeChar, onSetChar, onClose }: { info: SceneInfo; dark: boolean; activeChar: string | null; onSetChar: (name: string | null) => void; onClose: () => void }) {
  const own = (name: string) => (Object.hasOwn(info.motivations, name) ? info.motivations[name] : []);
  return (
    <div data-scene-info className="flex h-full shrink-0 flex-col" style={{ width: panelWidth }}>
      {info.onStickyNotesChange && (
        <div className="min-h-0 flex-1 overflow-hidden">
          <SceneNotesFlyout
            key={`${info.slotIdx}:${info.stackIdx}`}
            slotIdx={info.slotIdx}
            stackIdx={info.stackIdx}
            cardUid={info.cardUid}
            stickyNotes={info.stickyNotes ?? []}
            onStickyNotesChange={info.onStickyNotesChange}
            charColors={info.charColors}
            allChars={info.allChars}
            allLocations={info.allLocations}
            isDark={dark}
            width={panelWidth}
          />
        </div>
      )}
      <div className="min-h-0 flex-1 overflow-hidden">
        <SceneContextPanel
          localPurpose={info.purpose}
          updatePurpose={(field, text) => info.onPurposeChange({ ...info.purpose, [field]: text })}
          chars={info.chars}
          activeChar={activeChar && info.chars.includes(activeChar) ? activeChar : null}
          onSetChar={onSetChar}
          localMotivations={info.motivations}
          motivCats={motivationTypes}
          purposeGoalColor="#6366f1"
          purposeConflictColor="#ef4444"
          purposeOutcomeColor="#10b981"
          onAddEntry={(name, type, text) => {
            const entry = newMotivationEntry(type, text);
            if (entry) info.onMotivationsChange({ ...info.motivations, [name]: [...own(name), entry] });
          }}
          onRemoveEntry={(name, id) => info.onMotivationsChange({ ...info.motivations, [name]: own(name).filter((e) => e.id !== id) })}
          charColors={info.charColors}
          onClose={onClose}
          slotIdx={info.slotIdx}
          charFacts={info.charFacts}
          charBackstory={info.charBackstory}
          onCharFactsChange={info.onCharFactsChange}
          onCharBackstoryChange={info.onCharBackstoryChange}
          markerSqs={info.markerSqs ?? []}
          markerPlants={info.markerPlants ?? []}
          onOpenSqPopup={info.onOpenSqPopup}
          onOpenPpPopup={info.onOpenPpPopup}
          onCreateSq={info.onCreateSq}
          onCreatePlant={info.onCreatePlant}
        />
      </div>
    </div>
  );
}
