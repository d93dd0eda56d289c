import { useCallback, useEffect, useState } from "react";
import { Link, useNavigate } from "react-router-dom";
import { SUPPORT_EMAIL } from "../../platform/accountSettings";
import { primaryButtonClass } from "../formParts";
import { askService } from "../../platform/serviceAnswer";
import { clearSessionToken } from "../../platform/sessionToken";
import { useUser, type SessionUser } from "../../platform/UserProvider";
import { AccountCard } from "./AccountCard";
import { ChangePasswordCard } from "./ChangePasswordCard";
import { DeleteAccountCard } from "./DeleteAccountCard";
import { ProfileCard } from "./ProfileCard";

type Details = { state: "loading" } | { state: "unreachable" } | { state: "ready"; user: SessionUser | null };

function asUser(value: unknown): SessionUser | null {
  return typeof value === "object" && value !== null && typeof (value as SessionUser).email === "string"
    ? (value as SessionUser)
    : null;
}

function Spinner() {
  return (
    <main className="flex min-h-[var(--app-min-height,100vh)] items-center justify-center">
      <div role="status" aria-label="Loading" className="h-10 w-10 animate-spin rounded-full border-4 border-card-border border-t-navy" />
    </main>
  );
}

function Unreachable({ onRetry }: { onRetry: () => void }) {
  return (
    <main className="flex min-h-[var(--app-min-height,100vh)] items-center justify-center p-4">
      <div className="w-full max-w-sm rounded-2xl border border-card-border bg-card-bg p-8 text-center shadow-xl">
        <p role="alert" className="mb-4 text-sm text-red-600">
          Network error
        </p>
        <button type="button" className={primaryButtonClass} onClick={onRetry}>
          Try again
        </button>
      </div>
    </main>
  );
}

export function AccountPage() {
  const navigate = useNavigate();
  const { refresh } = useUser();
  const [details, setDetails] = useState<Details>({ state: "loading" });

  const load = useCallback(async () => {
    setDetails({ state: "loading" });
    const answer = await askService("/api/account/details");
    if (answer?.status === 401) {
      await navigate("/login?redirect=/account");
      return;
    }
    setDetails(answer ? { state: "ready", user: asUser(answer.body.user) } : { state: "unreachable" });
  }, [navigate]);

  useEffect(() => {
    void load();
  }, [load]);

  // The service has ended every session of the account: the stored token
  // is dead, and the rest of the window must see the writer signed out.
  const deleted = async () => {
    clearSessionToken();
    await refresh();
    await navigate("/?deleted=1");
  };

  if (details.state === "loading") return <Spinner />;
  if (details.state === "unreachable") return <Unreachable onRetry={() => void load()} />;
  const { user } = details;
  if (!user) return null;

  const nameChanged = (name: string) => {
    setDetails({ state: "ready", user: { ...user, name } });
    void refresh();
  };

  return (
    <main className="mx-auto min-h-[var(--app-min-height,100vh)] max-w-2xl px-4 py-10">
      <Link to="/planner" className="text-sm text-muted hover:text-foreground">
        Back to Planner
      </Link>
      <div className="mt-4 mb-8">
        <h1 className="text-3xl text-navy">Your Account</h1>
        <p className="text-sm text-muted">Quillarc</p>
      </div>
      <ProfileCard user={user} onNameChanged={nameChanged} />
      <AccountCard title="Saved Cards">
        <p className="mb-4 text-sm">Technique cards you've saved as favourites.</p>
        <Link to="/favourites" className="inline-block rounded-lg bg-navy px-4 py-2 text-sm font-semibold text-white hover:opacity-90">
          View favourites
        </Link>
      </AccountCard>
      <ChangePasswordCard />
      <DeleteAccountCard onDeleted={deleted} />
      <p className="mt-8 text-center text-sm text-muted">
        Need help?{" "}
        <a href={`mailto:${SUPPORT_EMAIL}`} target="_blank" rel="noopener noreferrer" className="text-accent-blue hover:underline">
          {SUPPORT_EMAIL}
        </a>
      </p>
    </main>
  );
}
