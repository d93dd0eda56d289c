// Scene cards carry the class pv-card-cv so that cards scrolled out of view
// skip layout; its rule is part of the interface's style sheet.

import "./cardContentVisibility.css";

export const cardContentVisibilityClass = "pv-card-cv";
