import { useEffect, useRef } from "react";
import { useLocation } from "react-router-dom";
import { SERVICE_BASE } from "../platform/serviceBase";

// Paths that are not pages of the interface: the service's own, and the
// folder the bundle's scripts and style sheets are served from.
const UNREPORTED_PREFIXES = ["/admin", "/api", "/assets"];

/** Whether a route path is worth a visit report, given the last one this window sent. */
function shouldReportVisit(path: string, lastReported: string | null): boolean {
  return path !== "" && path !== lastReported && !UNREPORTED_PREFIXES.some((prefix) => path.startsWith(prefix));
}

function reportVisit(page: string): void {
  fetch(`${SERVICE_BASE}/api/track-visit`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    credentials: "include",
    body: JSON.stringify({ page }),
  }).catch(() => {});
}

/**
 * Reports each route this window moves to. Only the path is sent: the query
 * and fragment of the account links carry e-mail and reset tokens.
 */
export function PageVisitTracker() {
  const { pathname } = useLocation();
  const lastReported = useRef<string | null>(null);

  useEffect(() => {
    if (!SERVICE_BASE || !shouldReportVisit(pathname, lastReported.current)) return;
    lastReported.current = pathname;
    reportVisit(pathname);
  }, [pathname]);

  return null;
}
