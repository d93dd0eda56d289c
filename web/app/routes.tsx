import { createBrowserRouter, Navigate, type RouteObject } from "react-router-dom";
import { PlannerPage } from "../planner/page/PlannerPage";
import { NotFoundPage } from "./NotFoundPage";

export const routes: RouteObject[] = [
  { path: "/", element: <Navigate to="/planner" replace /> },
  { path: "/planner", element: <PlannerPage /> },
  { path: "*", element: <NotFoundPage /> },
];

export const router = createBrowserRouter(routes);
