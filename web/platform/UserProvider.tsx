import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { clearSessionToken } from "./sessionToken";

/** The signed-in user as the service describes them. */
export interface SessionUser {
  name?: string;
  email: string;
  createdAt: string;
}

export interface UserState {
  user: SessionUser | null;
  /** True until the first answer about the user has been handled. */
  isLoading: boolean;
  refresh: () => Promise<void>;
  logout: () => Promise<void>;
}

const outside: UserState = {
  user: null,
  isLoading: true,
  refresh: async () => {},
  logout: async () => {},
};

const UserContext = createContext<UserState>(outside);

function asSessionUser(value: unknown): SessionUser | null {
  if (typeof value !== "object" || value === null) return null;
  return typeof (value as SessionUser).email === "string" ? (value as SessionUser) : null;
}

/** Asks the service who is signed in; every failure counts as signed out. */
async function fetchSessionUser(): Promise<SessionUser | null> {
  try {
    const answer = await fetch("/api/auth/me");
    const body: unknown = await answer.json();
    return asSessionUser((body as { user?: unknown } | null)?.user);
  } catch {
    return null;
  }
}

export function UserProvider({ children }: { children: ReactNode }) {
  const [user, setUser] = useState<SessionUser | null>(null);
  const [isLoading, setIsLoading] = useState(true);
  // Only the newest question about the user may set the answer: a slow
  // "who is signed in" must not bring back a user who has since signed out.
  const generation = useRef(0);

  const refresh = useCallback(async () => {
    const mine = ++generation.current;
    const answer = await fetchSessionUser();
    if (mine === generation.current) setUser(answer);
    setIsLoading(false);
  }, []);

  // Signing out always succeeds locally: the token and the user are dropped
  // even when the service cannot be told.
  const logout = useCallback(async () => {
    try {
      await fetch("/api/auth/logout", { method: "POST" });
    } catch {
      // The service will let the session lapse on its own.
    }
    ++generation.current;
    clearSessionToken();
    setUser(null);
    setIsLoading(false);
  }, []);

  useEffect(() => {
    void refresh();
  }, [refresh]);

  const value = useMemo(() => ({ user, isLoading, refresh, logout }), [user, isLoading, refresh, logout]);
  return <UserContext.Provider value={value}>{children}</UserContext.Provider>;
}

export function useUser(): UserState {
  return useContext(UserContext);
}
