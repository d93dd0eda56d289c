// Pictures served from the interface's own public folder.
export const LOGO_SRC = "/quillarc-logo.png";
export const PLANNER_PREVIEW_SRC = "/planner-preview.jpg";
