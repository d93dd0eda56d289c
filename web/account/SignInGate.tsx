import type { ReactNode } from "react";
import { Navigate } from "react-router-dom";
import { useUser } from "../platform/UserProvider";

/**
 * Shows a page that needs a user: nothing until the user state is known,
 * then the page, or the sign-in address in its place (no history entry).
 */
export function SignInGate({ signIn, children }: { signIn: string; children: ReactNode }) {
  const { user, isLoading } = useUser();
  if (isLoading) return null;
  if (!user) return <Navigate to={signIn} replace />;
  return <>{children}</>;
}
