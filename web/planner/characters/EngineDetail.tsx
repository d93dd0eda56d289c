// The detail both engines share: one character's or location's page, ending
// in "Remove …", which asks before it removes the entry with all that hangs
// on it.

import { useState, type ReactNode } from "react";
import type { EngineKind } from "./EngineFrame";
import { RemoveDialog } from "./RemoveCharacterDialog";

export interface EngineDetailProps {
  kind: EngineKind;
  name: string;
  /** "Character" or "Location", for the remove button. */
  noun: string;
  /** What the removal takes with it, asked when the question opens. */
  removalText(): string;
  /** Without it there is no remove button. */
  onRemove?: (name: string) => void;
  onRemoved(): void;
  children: ReactNode;
}

export function EngineDetail({ kind, name, noun, removalText, onRemove, onRemoved, children }: EngineDetailProps) {
  const [removing, setRemoving] = useState(false);
  return (
    <div {...{ [`data-${kind}-detail`]: name }} className="flex flex-col gap-2">
      {children}
      {onRemove && (
        <button type="button" className="mt-3 self-start rounded px-2 py-1 text-xs text-red-600 hover:bg-red-50" onClick={() => setRemoving(true)}>
          {`Remove ${noun}`}
        </button>
      )}
      {removing && (
        <RemoveDialog
          name={name}
          text={removalText()}
          onCancel={() => setRemoving(false)}
          onConfirm={() => {
            setRemoving(false);
            onRemove?.(name);
            onRemoved();
          }}
        />
      )}
    </div>
  );
}
