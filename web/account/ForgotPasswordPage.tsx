import { useState, type FormEvent } from "react";
import { Link } from "react-router-dom";
import { PictureFrame, SingleCard } from "./AccountFrame";
import { ErrorLine, Field, PageTitle, primaryButtonClass } from "./formParts";
import { postJson, refusalText } from "../platform/serviceAnswer";

export function ForgotPasswordPage() {
  const [email, setEmail] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [sending, setSending] = useState(false);
  const [sent, setSent] = useState(false);

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    setError(null);
    setSending(true);
    const answer = await postJson("/api/auth/forgot-password", { email });
    setSending(false);
    if (answer?.ok) setSent(true);
    else setError(answer ? refusalText(answer, "Something went wrong") : "Network error. Please try again.");
  };

  return (
    <PictureFrame>
      <SingleCard>
        {sent ? (
          <div className="text-center">
            <p className="mb-4 text-5xl" aria-hidden="true">
              ✉️
            </p>
            <h1 className="mb-3 text-2xl text-navy">Check your inbox</h1>
            <p className="mb-4 text-sm leading-relaxed text-foreground">
              If an account exists for <strong>{email}</strong>, we've sent a password reset link. It expires in 1 hour.
            </p>
            <p className="mb-6 text-xs text-muted">
              No email? Check your spam folder, or{" "}
              <button type="button" className="text-accent-blue underline" onClick={() => setSent(false)}>
                try again
              </button>
            </p>
            <Link to="/login" className={`inline-block ${primaryButtonClass}`}>
              Back to sign in
            </Link>
          </div>
        ) : (
          <>
            <PageTitle title="Forgot your password?" subtitle="Enter your email and we'll send you a reset link." />
            <form onSubmit={(e) => void submit(e)}>
              <Field
                id="forgot-email"
                label="Email address"
                type="email"
                autoComplete="email"
                required
                autoFocus
                value={email}
                onChange={(e) => setEmail(e.target.value)}
              />
              <ErrorLine text={error} />
              <button type="submit" disabled={sending} className={primaryButtonClass}>
                {sending ? "Sending…" : "Send reset link"}
              </button>
            </form>
            <p className="mt-6 text-center text-sm text-muted">
              Remembered it?{" "}
              <Link to="/login" className="font-semibold text-accent-blue hover:underline">
                Sign in
              </Link>
            </p>
          </>
        )}
      </SingleCard>
    </PictureFrame>
  );
}
