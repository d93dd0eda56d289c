import { useState } from "react";
import { MAX_NAME_LENGTH } from "../../platform/accountRules";
import { inputClass } from "../formParts";
import { postJson, refusalText } from "../../platform/serviceAnswer";
import type { SessionUser } from "../../platform/UserProvider";
import { AccountCard, Outcome } from "./AccountCard";

const MEMBER_SINCE = new Intl.DateTimeFormat("en-GB", { day: "numeric", month: "long", year: "numeric" });

/** "5 March 2025"; an unreadable date is shown as the service wrote it. */
function memberSince(createdAt: string): string {
  const date = new Date(createdAt);
  return Number.isNaN(date.getTime()) ? createdAt : MEMBER_SINCE.format(date);
}

interface ProfileCardProps {
  user: SessionUser;
  onNameChanged: (name: string) => void;
}

export function ProfileCard({ user, onNameChanged }: ProfileCardProps) {
  const [editing, setEditing] = useState(false);
  const [draft, setDraft] = useState("");
  const [saving, setSaving] = useState(false);
  const [outcome, setOutcome] = useState<{ text: string; good: boolean } | null>(null);

  const edit = () => {
    setDraft(user.name ?? "");
    setOutcome(null);
    setEditing(true);
  };

  const save = async () => {
    setSaving(true);
    const answer = await postJson("/api/account/update-profile", { name: draft });
    setSaving(false);
    if (!answer) return setOutcome({ text: "Network error", good: false });
    if (!answer.ok) return setOutcome({ text: refusalText(answer, "Failed to update name"), good: false });
    const saved = (answer.body.user as { name?: unknown } | undefined)?.name;
    onNameChanged(typeof saved === "string" ? saved : draft);
    setEditing(false);
    setOutcome({ text: "Name updated.", good: true });
  };

  const button = "rounded-md px-3 py-1.5 text-xs font-semibold";
  return (
    <AccountCard title="Profile">
      <dl className="space-y-4 text-sm">
        <div>
          <dt className="mb-1 text-xs font-semibold tracking-wide text-muted uppercase">Name</dt>
          <dd>
            {editing ? (
              <div className="flex items-center gap-2">
                <input
                  aria-label="Name"
                  className={inputClass}
                  maxLength={MAX_NAME_LENGTH}
                  autoFocus
                  value={draft}
                  onChange={(e) => setDraft(e.target.value)}
                  onKeyDown={(e) => {
                    if (e.key === "Enter") void save();
                    if (e.key === "Escape") setEditing(false);
                  }}
                />
                <button type="button" disabled={saving} className={`${button} bg-navy text-white`} onClick={() => void save()}>
                  {saving ? "…" : "Save"}
                </button>
                <button type="button" className={`${button} hover:bg-highlight`} onClick={() => setEditing(false)}>
                  Cancel
                </button>
              </div>
            ) : (
              <div className="flex items-center justify-between">
                {user.name ? <span>{user.name}</span> : <em className="text-muted">No name set</em>}
                <button type="button" className={`${button} text-accent-blue hover:bg-highlight`} onClick={edit}>
                  Edit
                </button>
              </div>
            )}
            <Outcome text={outcome?.text ?? null} good={outcome?.good ?? false} />
          </dd>
        </div>
        <div>
          <dt className="mb-1 text-xs font-semibold tracking-wide text-muted uppercase">Email</dt>
          <dd>{user.email}</dd>
        </div>
        <div>
          <dt className="mb-1 text-xs font-semibold tracking-wide text-muted uppercase">Member since</dt>
          <dd>{memberSince(user.createdAt)}</dd>
        </div>
      </dl>
    </AccountCard>
  );
}
