import { useEffect } from "react";
import { useNavigate } from "react-router-dom";
import { startFileIntake } from "../planner/menu/handedOverFiles";
import { vantryOpenDashboard } from "./desktopBridge";
import { isLocalPath } from "./localPath";

export const NAVIGATE_EVENT = "vantry-navigate";
const DASHBOARD_ROUTE = "/planner/dashboard";

/**
 * Follows the native menu's navigation events. The dashboard route opens,
 * or brings forward, the dashboard window and the main window stays put.
 * Only paths on this site are followed.
 */
export function DesktopSetup() {
  const navigate = useNavigate();

  // Files handed over while another page is shown wait for the planner.
  useEffect(startFileIntake, []);

  useEffect(() => {
    const onNavigate = (e: Event) => {
      const path = (e as CustomEvent<unknown>).detail;
      if (!isLocalPath(path)) return;
      if (path === DASHBOARD_ROUTE) void vantryOpenDashboard();
      else void navigate(path);
    };
    window.addEventListener(NAVIGATE_EVENT, onNavigate);
    return () => window.removeEventListener(NAVIGATE_EVENT, onNavigate);
  }, [navigate]);

  return null;
}
