import { useState } from "react";
import { Link, useNavigate, useSearchParams } from "react-router-dom";
import { signInDestination } from "../platform/accountRules";
import { EmailField, Field } from "./formParts";
import { loginPitchFor } from "./loginPitch";
import { postJson, refusalText } from "../platform/serviceAnswer";
import { storeSessionToken } from "../platform/sessionToken";
import { TwoPanelForm } from "./TwoPanelForm";
import { useUser } from "../platform/UserProvider";

export function LoginPage() {
  const [params] = useSearchParams();
  const navigate = useNavigate();
  const { refresh } = useUser();
  const [email, setEmail] = useState("");
  const [password, setPassword] = useState("");
  const [rememberMe, setRememberMe] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [sending, setSending] = useState(false);

  const submit = async () => {
    setError(null);
    setSending(true);
    const answer = await postJson("/api/auth/login", { email, password, rememberMe });
    if (!answer || !answer.ok) {
      setError(answer ? refusalText(answer, "Login failed") : "Network error");
      setSending(false);
      return;
    }
    // Without a token the service keeps the session in a cookie.
    if (typeof answer.body.token === "string" && answer.body.token) storeSessionToken(answer.body.token);
    await refresh();
    await navigate(signInDestination(params.get("redirect")));
  };

  return (
    <TwoPanelForm
      pitch={loginPitchFor(params.get("from"))}
      cardClassName="login-light"
      title="Welcome back"
      subtitle="Sign in to your account"
      onSubmit={submit}
      error={error}
      submit={{ label: "Sign In", busyLabel: "Signing in…", busy: sending }}
      other={{ question: "No account?", link: "Create a free account to save favourite techniques", to: "/register" }}
    >
      <EmailField id="login-email" value={email} onChange={(e) => setEmail(e.target.value)} />
      <Field
        id="login-password"
        label="Password"
        type="password"
        autoComplete="current-password"
        required
        value={password}
        onChange={(e) => setPassword(e.target.value)}
        aside={
          <Link to="/forgot-password" className="text-xs text-accent-blue hover:underline">
            Forgot password?
          </Link>
        }
      />
      <label className="mb-4 flex items-center gap-2 text-sm text-foreground">
        <input type="checkbox" checked={rememberMe} onChange={(e) => setRememberMe(e.target.checked)} />
        Remember me for 30 days
      </label>
    </TwoPanelForm>
  );
}
