import { useEffect, useRef, useState } from "react";
import { Link, useLocation, useNavigate } from "react-router-dom";
import { PlainFrame } from "./AccountFrame";
import { linkParam } from "../platform/accountRules";
import { primaryButtonClass } from "./formParts";
import { askService } from "../platform/serviceAnswer";

const VERIFIED_REDIRECT_MS = 3000;

type Verification = "verifying" | "success" | "expired" | "error";

async function verify(token: string): Promise<Verification> {
  const answer = await askService(`/api/auth/verify-email?token=${encodeURIComponent(token)}`);
  if (answer?.body.success === true) return "success";
  if (answer?.body.code === "TOKEN_EXPIRED") return "expired";
  return "error";
}

const VIEWS: Record<Verification, { icon: string; title: string; text: string }> = {
  verifying: { icon: "⏳", title: "Verifying...", text: "Please wait while we verify your email." },
  success: { icon: "✅", title: "Email verified!", text: "Your account is now active. Redirecting you to sign in..." },
  expired: { icon: "⏰", title: "Link expired", text: "This verification link has expired. Request a new one below." },
  error: { icon: "❌", title: "Invalid link", text: "This verification link is invalid or has already been used." },
};

export function VerifyEmailPage() {
  const { search } = useLocation();
  const navigate = useNavigate();
  const token = linkParam(search, "token");
  const [state, setState] = useState<Verification>(token ? "verifying" : "error");
  // A link is good for one use: the request is sent once per page, however
  // often the effect runs.
  const sent = useRef(false);

  useEffect(() => {
    if (!token || sent.current) return;
    sent.current = true;
    void verify(token).then(setState);
  }, [token]);

  useEffect(() => {
    if (state !== "success") return;
    const timer = setTimeout(() => void navigate("/login"), VERIFIED_REDIRECT_MS);
    return () => clearTimeout(timer);
  }, [state, navigate]);

  const view = VIEWS[state];
  return (
    <PlainFrame>
      <div className="text-center">
        <p className="mb-4 text-5xl" aria-hidden="true">
          {view.icon}
        </p>
        <h1 className="mb-3 text-2xl text-navy">{view.title}</h1>
        <p className="mb-6 text-sm text-foreground">{view.text}</p>
        {state === "success" && (
          <Link to="/login" className="text-sm text-accent-blue hover:underline">
            Click here if you're not redirected
          </Link>
        )}
        {state === "expired" && (
          <Link to="/check-email" className={`inline-block ${primaryButtonClass}`}>
            Resend verification email
          </Link>
        )}
        {state === "error" && (
          <Link to="/login" className="text-sm text-accent-blue hover:underline">
            Back to sign in
          </Link>
        )}
      </div>
    </PlainFrame>
  );
}
