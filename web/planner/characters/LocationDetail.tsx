// One location in the panel: its photo, the scenes set to it ("Used In"),
// the form that adds an answer to one of the eight questions, the answers in
// question order and "Remove Location".

import { useRef, useState } from "react";
import { locationQuestions } from "../records/characterTables";
import { LocationNotes } from "./EngineNotes";
import { entryId } from "../records/entryIds";
import { inSceneLabel } from "./InScenes";
import type { LocationEngineProps } from "./locationEngineProps";
import { LocationPhoto } from "./LocationPhoto";
import { locationRemovalText, orderedAnswers, profileOf, questionTag, slotsAt } from "./locationProfiles";
import type { LocationEntry, LocationProfile } from "../records/locationRecords";
import { updateEntry } from "./profileEdits";
import { EntryRows } from "./EntryRows";
import { EngineDetail } from "./EngineDetail";

const categoryGroups = [{ options: locationQuestions.map((q) => ({ value: q.type, label: q.label })) }];

export interface LocationDetailProps {
  name: string;
  props: LocationEngineProps;
  /** Applies a change to the profile as it is when the change lands. */
  change(update: (profile: LocationProfile) => LocationProfile): void;
  onDeleteEntry(id: string): void;
  onAddOrphan?: (entry: LocationEntry) => void;
  onRemoved(): void;
}

export function LocationDetail({ name, props, change, onDeleteEntry, onAddOrphan, onRemoved }: LocationDetailProps) {
  const profile = profileOf(props.locationProfiles, name);
  const editable = props.onProfileChange !== undefined;
  const [field, setField] = useState(locationQuestions[0].type);
  const [draft, setDraft] = useState("");
  const textInput = useRef<HTMLInputElement>(null);
  const used = slotsAt(name, props.slotLocations);
  const question = locationQuestions.find((q) => q.type === field) ?? locationQuestions[0];
  const patch = (id: string, update: Partial<LocationEntry>) => change((p) => ({ ...p, entries: updateEntry(p.entries, id, update) }));

  const add = () => {
    const text = draft.trim();
    if (!text) return;
    change((p) => ({ ...p, entries: [...p.entries, { id: entryId(), field, text }] }));
    setDraft("");
    textInput.current?.focus();
  };

  return (
    <EngineDetail
      kind="location"
      name={name}
      noun="Location"
      removalText={() => locationRemovalText(profile.entries.length, used.length)}
      onRemove={props.onDeleteLocation}
      onRemoved={onRemoved}
    >
      <div className="flex items-center gap-2">
        <span aria-hidden>📍</span>
        <span className="truncate text-base font-semibold">{name}</span>
      </div>
      <LocationPhoto photo={profile.photo} onPhotoChange={editable ? (photo) => change((p) => ({ ...p, photo })) : undefined} />
      <LocationNotes props={props} name={name} />
      {used.length > 0 && (
        <div data-used-in className="flex flex-col gap-1">
          <h4 className="text-xs font-semibold uppercase opacity-70">Used In</h4>
          <div className="flex flex-wrap gap-1">
            {used.map((slot) => (
              <button key={slot} type="button" title="Scroll to stack" className="rounded bg-slate-200 px-2 py-0.5 text-xs text-slate-800" onClick={() => props.onNavigateToSlot(slot)}>
                {inSceneLabel(slot, props.slotTitles)} ↗
              </button>
            ))}
          </div>
        </div>
      )}
      {editable && (
        <div data-add-form className="flex flex-col gap-1 text-xs">
          <select aria-label="Question" className="rounded border border-slate-300 px-1 text-slate-800" value={field} onChange={(e) => setField(e.target.value)}>
            {locationQuestions.map((q) => (
              <option key={q.type} value={q.type}>
                {q.label}
              </option>
            ))}
          </select>
          <input
            ref={textInput}
            aria-label="New entry"
            className="rounded border border-slate-300 px-2 py-1 text-slate-800"
            placeholder={`${question.question}…`}
            value={draft}
            onChange={(e) => setDraft(e.target.value)}
            onKeyDown={(e) => e.key === "Enter" && add()}
          />
          <button type="button" className="self-start rounded bg-slate-800 px-2 py-1 text-white" onClick={add}>
            + Add Location Entry
          </button>
        </div>
      )}
      <EntryRows
        entries={orderedAnswers(profile.entries)}
        tagOf={(entry) => questionTag(entry.field)}
        categoryGroups={categoryGroups}
        categoryOf={(entry) => entry.field}
        categoryField="field"
        patch={patch}
        onDeleteEntry={onDeleteEntry}
        onAddOrphan={onAddOrphan}
        board={{
          boardId: props.boardId,
          slotTitles: props.slotTitles,
          stackTitles: props.stackTitles ?? [],
          nonNullMask: props.nonNullMask ?? props.slotTitles.map(() => true),
          onNavigateToSlot: props.onNavigateToSlot,
        }}
      />
      {profile.entries.length === 0 && (
        <div className="text-xs opacity-70">
          <p>No entries yet.</p>
          <p>Select a category and describe this location.</p>
        </div>
      )}
    </EngineDetail>
  );
}
