import { useEffect } from "react";
import { useNavigate } from "react-router-dom";
import { startFileIntake } from "../planner/menu/handedOverFiles";
import { plannerStore } from "../planner/store/plannerStore";
import { flushWorkingFiles } from "../planner/storage/workingFiles";
import { plannerWorkUnsaved } from "../planner/projects/documentStorage";
import { holdCloseRequest, listenForCloseRequests } from "../platform/closeRequest";
import { vantryOpenDashboard } from "../platform/desktopBridge";
import { isLocalPath } from "../platform/localPath";
import { invoke } from "../platform/native/invoke";
import { currentWindowLabel } from "../platform/native/windowLabel";

export const NAVIGATE_EVENT = "vantry-navigate";
const DASHBOARD_ROUTE = "/planner/dashboard";
const PLANNER_ROUTE = "/planner";

/**
 * Follows the native menu's navigation events and answers the main window's
 * close requests while no page guards them. The dashboard route opens,
 * or brings forward, the dashboard window and the main window stays put.
 * Only paths on this site are followed.
 */
export function DesktopSetup() {
  const navigate = useNavigate();

  // Files handed over while another page is shown wait for the planner.
  useEffect(startFileIntake, []);

  // A close request while the planner is not shown: the window closes at once
  // when no planner work is unsaved; otherwise the planner is shown again and
  // asks, with its Unsaved Changes dialog, as it does for its own requests.
  useEffect(() => {
    if (currentWindowLabel() !== "main") return;
    return listenForCloseRequests(() => {
      if (plannerWorkUnsaved(plannerStore)) {
        holdCloseRequest();
        void navigate(PLANNER_ROUTE);
        return;
      }
      void flushWorkingFiles().then(() => invoke("plugin:window|destroy", { label: "main" }).catch(() => undefined));
    });
  }, [navigate]);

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
