// The menu's "Sign Out": the session ends, then the sign-in page is shown.

import { useInRouterContext, useNavigate } from "react-router-dom";
import { useUser } from "../../platform/UserProvider";

export function useSignOut(): () => void {
  const { logout } = useUser();
  // The planner page is also drawn outside a router (its own tests and page
  // fixtures); whether it is inside one never changes while it is mounted.
  const navigate = useInRouterContext() ? useNavigate() : null;
  return () => void logout().then(() => navigate?.("/login"));
}
