import { useState, type FormEvent } from "react";
import { MIN_PASSWORD_LENGTH } from "../../platform/accountRules";
import { Field, primaryButtonClass } from "../formParts";
import { postJson, refusalText } from "../../platform/serviceAnswer";
import { AccountCard, Outcome } from "./AccountCard";

export function ChangePasswordCard() {
  const [current, setCurrent] = useState("");
  const [next, setNext] = useState("");
  const [confirm, setConfirm] = useState("");
  const [sending, setSending] = useState(false);
  const [outcome, setOutcome] = useState<{ text: string; good: boolean } | null>(null);

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    setOutcome(null);
    if (next !== confirm) return setOutcome({ text: "New passwords do not match", good: false });
    setSending(true);
    const answer = await postJson("/api/account/change-password", { currentPassword: current, newPassword: next });
    setSending(false);
    if (!answer) return setOutcome({ text: "Network error", good: false });
    if (!answer.ok) return setOutcome({ text: refusalText(answer, "Failed to update password"), good: false });
    setCurrent("");
    setNext("");
    setConfirm("");
    setOutcome({ text: "Password updated successfully.", good: true });
  };

  return (
    <AccountCard title="Change Password">
      <form onSubmit={(e) => void submit(e)}>
        <Field
          id="account-current-password"
          label="Current password"
          type="password"
          autoComplete="current-password"
          required
          value={current}
          onChange={(e) => setCurrent(e.target.value)}
        />
        <Field
          id="account-new-password"
          label="New password"
          note="(min. 10 characters)"
          type="password"
          autoComplete="new-password"
          required
          minLength={MIN_PASSWORD_LENGTH}
          value={next}
          onChange={(e) => setNext(e.target.value)}
        />
        <Field
          id="account-confirm-password"
          label="Confirm new password"
          type="password"
          autoComplete="new-password"
          required
          value={confirm}
          onChange={(e) => setConfirm(e.target.value)}
        />
        <button type="submit" disabled={sending} className={primaryButtonClass}>
          {sending ? "Updating…" : "Update password"}
        </button>
        <Outcome text={outcome?.text ?? null} good={outcome?.good ?? false} />
      </form>
    </AccountCard>
  );
}
