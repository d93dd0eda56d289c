import { useState } from "react";
import { DELETE_CONFIRMATION } from "../../platform/accountRules";
import { inputClass } from "../formParts";
import { askService, refusalText } from "../../platform/serviceAnswer";
import { AccountCard, Outcome } from "./AccountCard";

export function DeleteAccountCard({ onDeleted }: { onDeleted: () => Promise<void> }) {
  const [typed, setTyped] = useState("");
  const [deleting, setDeleting] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const remove = async () => {
    setError(null);
    setDeleting(true);
    const answer = await askService("/api/account/delete", { method: "DELETE" });
    if (answer?.ok) return onDeleted();
    setDeleting(false);
    setError(answer ? refusalText(answer, "Failed to delete account") : "Network error");
  };

  return (
    <AccountCard title="Delete Account" danger>
      <p className="mb-4 text-sm">
        Permanently deletes your account and all your data. <strong>This cannot be undone.</strong>
      </p>
      <label htmlFor="account-delete-confirm" className="mb-1 block text-sm">
        Type <strong>{DELETE_CONFIRMATION}</strong> to confirm
      </label>
      <input
        id="account-delete-confirm"
        className={`${inputClass} mb-4`}
        placeholder={DELETE_CONFIRMATION}
        autoComplete="off"
        value={typed}
        onChange={(e) => setTyped(e.target.value)}
      />
      <button
        type="button"
        disabled={typed !== DELETE_CONFIRMATION || deleting}
        className="w-full rounded-lg bg-red-600 px-5 py-2.5 text-sm font-semibold text-white hover:bg-red-700 disabled:cursor-not-allowed disabled:opacity-50"
        onClick={() => void remove()}
      >
        {deleting ? "Deleting…" : "Delete my account permanently"}
      </button>
      <Outcome text={error} good={false} />
    </AccountCard>
  );
}
