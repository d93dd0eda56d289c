import { useState, type FormEvent } from "react";
import { Link, useNavigate, useSearchParams } from "react-router-dom";
import { PictureFrame, TwoPanelCard } from "./AccountFrame";
import { MIN_PASSWORD_LENGTH } from "./accountRules";
import { PRIVACY_URL, TERMS_URL } from "./accountSettings";
import { ErrorLine, Field, PageTitle, primaryButtonClass } from "./formParts";
import { PLANNER_OVERVIEW } from "./loginPitch";
import { postJson, refusalText } from "./serviceAnswer";

/** Opens in the default browser: the program hands links with a new-window target to it. */
function ExternalLink({ href, children }: { href: string; children: string }) {
  return (
    <a href={href} target="_blank" rel="noopener noreferrer" className="font-semibold text-accent-blue hover:underline">
      {children}
    </a>
  );
}

export function RegisterPage() {
  const [params] = useSearchParams();
  const navigate = useNavigate();
  const [name, setName] = useState("");
  const [email, setEmail] = useState("");
  const [password, setPassword] = useState("");
  const [confirm, setConfirm] = useState("");
  const [agreed, setAgreed] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [sending, setSending] = useState(false);

  const redirect = params.get("redirect");
  const signInHref = redirect ? `/login?redirect=${encodeURIComponent(redirect)}` : "/login";

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    setError(null);
    if (password !== confirm) return setError("Passwords do not match");
    if (!agreed) return setError("Please agree to the Terms of Service and Privacy Policy to continue");
    setSending(true);
    const answer = await postJson("/api/auth/register", { name, email, password });
    if (answer?.ok) {
      await navigate("/check-email");
      return;
    }
    setError(answer ? refusalText(answer, "Registration failed") : "Network error");
    setSending(false);
  };

  return (
    <PictureFrame>
      <TwoPanelCard pitch={PLANNER_OVERVIEW}>
        <PageTitle title="Create your account" subtitle="Free access to technique cards and more" />
        <form onSubmit={(e) => void submit(e)}>
          <Field
            id="register-name"
            label="Name"
            note="(optional)"
            autoComplete="name"
            value={name}
            onChange={(e) => setName(e.target.value)}
          />
          <Field
            id="register-email"
            label="Email"
            type="email"
            autoComplete="email"
            required
            value={email}
            onChange={(e) => setEmail(e.target.value)}
          />
          <Field
            id="register-password"
            label="Password"
            type="password"
            autoComplete="new-password"
            required
            minLength={MIN_PASSWORD_LENGTH}
            hint="Minimum 10 characters"
            value={password}
            onChange={(e) => setPassword(e.target.value)}
          />
          <Field
            id="register-confirm"
            label="Confirm Password"
            type="password"
            autoComplete="new-password"
            required
            value={confirm}
            onChange={(e) => setConfirm(e.target.value)}
          />
          <div className="mb-4 flex items-start gap-2 text-sm text-foreground">
            <input
              id="register-agree"
              type="checkbox"
              className="mt-1"
              checked={agreed}
              onChange={(e) => setAgreed(e.target.checked)}
            />
            <span>
              <label htmlFor="register-agree">I agree to the</label> <ExternalLink href={TERMS_URL}>Terms of Service</ExternalLink>{" "}
              and <ExternalLink href={PRIVACY_URL}>Privacy Policy</ExternalLink>
            </span>
          </div>
          <ErrorLine text={error} />
          <button type="submit" disabled={sending || !agreed} className={primaryButtonClass}>
            {sending ? "Creating account…" : "Create free account"}
          </button>
        </form>
        <p className="mt-6 text-center text-sm text-muted">
          Already have an account?{" "}
          <Link to={signInHref} className="font-semibold text-accent-blue hover:underline">
            Sign in
          </Link>
        </p>
      </TwoPanelCard>
    </PictureFrame>
  );
}
