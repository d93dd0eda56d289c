import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { createBrowserRouter, RouterProvider } from "react-router-dom";
import { SERVICE_BASE } from "../platform/serviceBase";
import { readReopenedProjectAhead } from "../planner/store/reopenReads";
import { initialiseDesktopWindow } from "../platform/desktopWindow";
import "./fonts.css";
import "./styles.css";
import { routes } from "./routes";

// Before anything renders or calls the service.
initialiseDesktopWindow(window, SERVICE_BASE);
readReopenedProjectAhead(location.pathname);

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <RouterProvider router={createBrowserRouter(routes)} />
  </StrictMode>,
);
