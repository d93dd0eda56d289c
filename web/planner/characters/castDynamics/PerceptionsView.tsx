// Perceptions: how each other character of the group reacts to one
// motivation of a focal character. Reactions are kept in the focus item of
// the group, focal character and entry, and can seed scenes.

import { useEffect, useRef, useState } from "react";
import { characterColor, inkOf, readableOn } from "../../records/colors";
import { matrixMotivationTypes, type MotivationEntry } from "../../records/motivationTypes";
import { own } from "../../records/recordValues";
import { AddCharacter } from "./CharacterBar";
import { matrixTypeLabel, reactionScene } from "./castScenes";
import { deleteReaction, focusItemOf, saveReaction, type FocusKey } from "./perceptions";
import type { MotivationMatrixScreenProps } from "./screenProps";
import { counted } from "../../text/counted";

interface Props extends MotivationMatrixScreenProps {
  groupId: string | null;
}

function ReactionCard({ other, responses, onSave, onDelete, onSeed }: {
  other: string;
  responses: readonly { id: string; text: string }[];
  onSave(text: string): void;
  onDelete(id: string): void;
  onSeed(text: string): void;
}) {
  const [draft, setDraft] = useState("");
  const [added, setAdded] = useState<string | null>(null);
  const timer = useRef<number>(undefined);
  useEffect(() => () => window.clearTimeout(timer.current), []);
  const save = () => {
    if (!draft.trim()) return;
    onSave(draft.trim());
    setDraft("");
  };
  return (
    <div data-reaction-card={other} className="rounded border border-card-border p-2 text-sm">
      <div className="flex justify-between">
        <strong>{other} reacts to this…</strong>
        <span className="text-xs">
          {counted(responses.length, "reaction")}
        </span>
      </div>
      {responses.map((r) => (
        <div key={r.id} data-reaction={r.id} className="mt-1 flex items-start gap-1 rounded bg-black/5 px-1">
          <span className="flex-1 whitespace-pre-wrap">{r.text}</span>
          <button type="button" aria-label="Delete reaction" onClick={() => onDelete(r.id)}>
            ×
          </button>
          <button
            type="button"
            onClick={() => {
              onSeed(r.text);
              setAdded(r.id);
              window.clearTimeout(timer.current);
              timer.current = window.setTimeout(() => setAdded(null), 1800);
            }}
          >
            {added === r.id ? "✓ Added" : "Add to Orphan Scenes"}
          </button>
        </div>
      ))}
      <textarea
        className="mt-1 w-full rounded border border-card-border px-1"
        rows={2}
        placeholder={responses.length === 0 ? `How does ${other} relate to this? What do they feel, do, or want because of it?` : `Add another reaction for ${other}…`}
        value={draft}
        onChange={(e) => setDraft(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === "Enter" && (e.metaKey || e.ctrlKey)) {
            e.preventDefault();
            save();
          }
        }}
      />
      {draft.trim() && (
        <button type="button" onClick={save}>
          + Save reaction
        </button>
      )}
    </div>
  );
}

export function PerceptionsView(props: Props) {
  const { cmmState: cmm } = props;
  const group = cmm.groups.find((g) => g.id === props.groupId) ?? null;
  const known = new Set(props.allChars);
  const members = group ? group.chars.filter((c) => known.has(c)) : [...props.allChars];
  const [chosenFocal, setFocal] = useState<string | null>(null);
  const [type, setType] = useState("what");
  const [chosenEntry, setEntry] = useState<string | null>(null);
  const focal = chosenFocal !== null && members.includes(chosenFocal) ? chosenFocal : (members[0] ?? null);
  const entries: readonly MotivationEntry[] = focal ? (own(props.charProfiles, focal) ?? []).filter((e) => e.type === type) : [];
  const entry = entries.find((e) => e.id === chosenEntry) ?? entries[0] ?? null;
  const label = matrixTypeLabel(type);
  const others = members.filter((c) => c !== focal);
  const key: FocusKey | null = focal && entry ? { groupId: group?.id ?? "all", focalChar: focal, focalEntryId: entry.id } : null;
  const item = key ? focusItemOf(cmm, key) : undefined;

  const slotsFor = (text: string) =>
    props.slotCharMotivations.flatMap((byChar, slot) => {
      const list = byChar && focal ? own(byChar, focal) : undefined;
      return list?.some((e) => e.text === text) ? [slot] : [];
    });

  return (
    <div data-perceptions className="flex min-w-0 flex-1 flex-col gap-3 overflow-y-auto p-3 text-sm">
      <div data-character-bar className="flex flex-wrap items-center gap-1 text-xs">
        <span>Characters:</span>
        <AddCharacter chars={props.allChars} onAddChar={props.onAddChar} />
        {members.map((c) => (
          <button
            key={c}
            type="button"
            aria-pressed={c === focal}
            className="rounded-full px-2"
            style={c === focal ? { background: characterColor(c, props.charColors), color: "white" } : { border: "1px solid #cbd5e1" }}
            onClick={() => setFocal(c)}
          >
            {c}
          </button>
        ))}
      </div>
      <section>
        <h3 className="font-semibold">
          <span className="mr-1 text-xs text-muted">Step 1</span> Motivation Type
        </h3>
        <div className="flex flex-wrap gap-1">
          {matrixMotivationTypes.map((t) => (
            <button
              key={t.type}
              type="button"
              aria-pressed={t.type === type}
              className="rounded px-2 text-xs"
              style={t.type === type ? { background: t.color, color: readableOn(t.color, "#1a1a2e") } : { color: inkOf(t.color) }}
              onClick={() => {
                setType(t.type);
                setEntry(null);
              }}
            >
              {t.label}
            </button>
          ))}
        </div>
      </section>
      <section>
        <h3 className="font-semibold">
          <span className="mr-1 text-xs text-muted">Step 2</span> Specific Motivation
        </h3>
        {entries.length === 0 ? (
          <p className="text-xs opacity-70">
            {focal} has no {label.toLowerCase()} entries yet — add them in the Matrix view.
          </p>
        ) : (
          entries.map((e) => (
            <div key={e.id} className="flex flex-wrap items-center gap-1">
              <button type="button" aria-pressed={e.id === entry?.id} className={`rounded px-2 text-left ${e.id === entry?.id ? "bg-indigo-100 ring-1 ring-indigo-500" : "bg-black/5"}`} onClick={() => setEntry(e.id)}>
                {e.text}
              </button>
              {slotsFor(e.text).map((slot) => {
                const slotLabel = props.slotTitles[slot] || `Scene ${slot + 1}`;
                return (
                  <button key={slot} type="button" className="text-xs underline" title={`Go to ${slotLabel}`} onClick={() => props.onGoToSlot(slot)}>
                    {slotLabel}
                  </button>
                );
              })}
            </div>
          ))
        )}
      </section>
      {!entry || !key || !focal ? (
        <p className="opacity-70">Complete steps 1–3 above to start exploring reactions.</p>
      ) : others.length === 0 ? (
        <p className="opacity-70">Add more characters to this group to use Focus Mode.</p>
      ) : (
        <section className="flex flex-col gap-2">
          <h3 className="font-semibold">How do others relate?</h3>
          {others.map((other) => (
            <ReactionCard
              key={`${key.focalEntryId}-${other}`}
              other={other}
              responses={(item?.responses ?? []).filter((r) => r.char === other)}
              onSave={(text) => props.onCmmChange(saveReaction(cmm, key, type, other, text))}
              onDelete={(id) => props.onCmmChange(deleteReaction(cmm, key, id))}
              onSeed={(text) => props.onAddOrphanScene(reactionScene(other, focal, entry, text))}
            />
          ))}
        </section>
      )}
    </div>
  );
}
