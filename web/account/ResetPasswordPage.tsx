import { useEffect, useState, type FormEvent } from "react";
import { Link, useLocation, useNavigate } from "react-router-dom";
import { PictureFrame, SingleCard } from "./AccountFrame";
import { linkParam, MIN_PASSWORD_LENGTH } from "../platform/accountRules";
import { Field, PageTitle, primaryButtonClass } from "./formParts";
import { postJson, refusalText } from "../platform/serviceAnswer";

const RESET_REDIRECT_MS = 2500;

const linkClass = "text-sm text-accent-blue hover:underline";

function ResetForm({ token, onDone }: { token: string; onDone: () => void }) {
  const [password, setPassword] = useState("");
  const [confirm, setConfirm] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [sending, setSending] = useState(false);

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    setError(null);
    if (password !== confirm) return setError("Passwords do not match");
    setSending(true);
    const answer = await postJson("/api/auth/reset-password", { token, password });
    setSending(false);
    if (answer?.ok) onDone();
    else setError(answer ? refusalText(answer, "Something went wrong") : "Network error. Please try again.");
  };

  return (
    <>
      <PageTitle title="Set a new password" subtitle="Choose a strong password for your account." />
      <form onSubmit={(e) => void submit(e)}>
        <Field
          id="reset-password"
          label="New password"
          type="password"
          autoComplete="new-password"
          required
          autoFocus
          minLength={MIN_PASSWORD_LENGTH}
          hint="Minimum 10 characters"
          value={password}
          onChange={(e) => setPassword(e.target.value)}
        />
        <Field
          id="reset-confirm"
          label="Confirm new password"
          type="password"
          autoComplete="new-password"
          required
          value={confirm}
          onChange={(e) => setConfirm(e.target.value)}
        />
        {error && (
          <p role="alert" className="mb-4 text-sm text-red-600">
            {error}
            {error.includes("expired") && (
              <>
                {" "}
                <Link to="/forgot-password" className="font-semibold underline">
                  Request a new link
                </Link>
              </>
            )}
          </p>
        )}
        <button type="submit" disabled={sending} className={primaryButtonClass}>
          {sending ? "Updating…" : "Update password"}
        </button>
      </form>
    </>
  );
}

function Done() {
  const navigate = useNavigate();
  useEffect(() => {
    const timer = setTimeout(() => void navigate("/login"), RESET_REDIRECT_MS);
    return () => clearTimeout(timer);
  }, [navigate]);
  return (
    <div className="text-center">
      <p className="mb-4 text-5xl text-green-600" aria-hidden="true">
        ✓
      </p>
      <h1 className="mb-3 text-2xl text-navy">Password updated</h1>
      <p className="text-sm text-foreground">Redirecting you to sign in…</p>
    </div>
  );
}

export function ResetPasswordPage() {
  const { search } = useLocation();
  const token = linkParam(search, "token");
  const [done, setDone] = useState(false);

  let content;
  if (!token) {
    content = (
      <div className="text-center">
        <p className="mb-4 text-sm text-foreground">This reset link is invalid or has expired.</p>
        <Link to="/forgot-password" className={linkClass}>
          Request a new reset link
        </Link>
      </div>
    );
  } else content = done ? <Done /> : <ResetForm token={token} onDone={() => setDone(true)} />;

  return (
    <PictureFrame>
      <SingleCard>{content}</SingleCard>
    </PictureFrame>
  );
}
