import { useState, type FormEvent } from "react";
import { Link } from "react-router-dom";
import { PlainFrame } from "./AccountFrame";
import { inputClass, primaryButtonClass } from "./formParts";
import { jsonPost } from "../platform/serviceAnswer";

type ResendState = "idle" | "sending" | "sent" | "failed";

/** Whether the resend reached a working service; its answer is otherwise not read. */
async function resendReached(email: string): Promise<boolean> {
  try {
    return (await fetch("/api/auth/resend-verification", jsonPost({ email }))).status < 500;
  } catch {
    return false;
  }
}

/**
 * Sent after registering. The resend answer is not examined beyond a fault
 * of the service: whether the address has an account must not show.
 */
export function CheckEmailPage() {
  const [email, setEmail] = useState("");
  const [state, setState] = useState<ResendState>("idle");

  const resend = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    setState("sending");
    setState((await resendReached(email)) ? "sent" : "failed");
  };

  return (
    <PlainFrame>
      <div className="text-center">
        <p className="mb-4 text-5xl" aria-hidden="true">
          ✉️
        </p>
        <h1 className="mb-4 text-2xl text-navy">Check your email</h1>
        <p className="mb-3 text-sm leading-relaxed text-foreground">
          We've sent an email to the address you entered. If you're creating a new account, it has a verification link
          to activate it. If you already have an account, we've emailed you a link to sign in or reset your password
          instead.
        </p>
        <p className="mb-6 text-xs text-muted">Links expire in 24 hours. Check your spam folder if you don't see the email.</p>
        <div className="border-t border-card-border pt-6">
          <p className="mb-3 text-sm font-medium text-foreground">Didn't receive it?</p>
          {state === "sent" ? (
            <p role="status" className="text-sm text-green-700">
              Verification email resent. Check your inbox.
            </p>
          ) : (
            <form onSubmit={(e) => void resend(e)} className="space-y-3">
              <input
                type="email"
                aria-label="Email"
                placeholder="Enter your email"
                className={inputClass}
                value={email}
                onChange={(e) => setEmail(e.target.value)}
              />
              <button type="submit" disabled={state === "sending" || !email} className={primaryButtonClass}>
                {state === "sending" ? "Sending..." : "Resend verification email"}
              </button>
              {state === "failed" && (
                <p role="alert" className="text-sm text-red-600">
                  Something went wrong. Please try again.
                </p>
              )}
            </form>
          )}
        </div>
        <Link to="/login" className="mt-6 inline-block text-sm text-accent-blue hover:underline">
          Back to sign in
        </Link>
      </div>
    </PlainFrame>
  );
}
