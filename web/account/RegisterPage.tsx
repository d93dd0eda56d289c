import { useState } from "react";
import { useNavigate, useSearchParams } from "react-router-dom";
import { MIN_PASSWORD_LENGTH } from "../platform/accountRules";
import { PRIVACY_URL, TERMS_URL } from "../platform/accountSettings";
import { EmailField, Field } from "./formParts";
import { PLANNER_OVERVIEW } from "./loginPitch";
import { postJson, refusalText } from "../platform/serviceAnswer";
import { TwoPanelForm } from "./TwoPanelForm";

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

  const submit = async () => {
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
    <TwoPanelForm
      pitch={PLANNER_OVERVIEW}
      title="Create your account"
      subtitle="Free access to technique cards and more"
      onSubmit={submit}
      error={error}
      submit={{ label: "Create free account", busyLabel: "Creating account…", busy: sending, disabled: !agreed }}
      other={{ question: "Already have an account?", link: "Sign in", to: signInHref }}
    >
      <Field id="register-name" label="Name" note="(optional)" autoComplete="name" value={name} onChange={(e) => setName(e.target.value)} />
      <EmailField id="register-email" value={email} onChange={(e) => setEmail(e.target.value)} />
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
        <input id="register-agree" type="checkbox" className="mt-1" checked={agreed} onChange={(e) => setAgreed(e.target.checked)} />
        <span>
          <label htmlFor="register-agree">I agree to the</label> <ExternalLink href={TERMS_URL}>Terms of Service</ExternalLink> and{" "}
          <ExternalLink href={PRIVACY_URL}>Privacy Policy</ExternalLink>
        </span>
      </div>
    </TwoPanelForm>
  );
}
