// The help page's data: sections and articles as the service sends them, the
// article request, the sanitiser every article passes before insertion, and
// where a click on a link in an article goes.

import DOMPurify from "dompurify";
import { isRecord, segment, textOf } from "../serviceJson";

export interface HelpArticle {
  id: string;
  label: string;
  html?: string;
}

export interface HelpSection {
  id: string;
  label: string;
  articles: HelpArticle[];
}

/** The sections of a "/api/help" answer; anything malformed is left out. */
export function helpSections(body: unknown): HelpSection[] {
  if (!Array.isArray(body)) return [];
  return body.filter(isRecord).map((section) => ({
    id: textOf(section.id),
    label: textOf(section.label),
    articles: (Array.isArray(section.articles) ? section.articles : []).filter(isRecord).map((article) => ({
      id: textOf(article.id),
      label: textOf(article.label),
      ...(typeof article.html === "string" ? { html: article.html } : {}),
    })),
  }));
}

/** An article id names one path segment, whatever it holds. */
export const helpArticlePath = (id: string) => "/api/help/" + segment(id);

const purifier = DOMPurify(window);

/** Article HTML with the sanitiser's default rules applied. */
export const sanitizeHelpHtml = (html: string) => purifier.sanitize(html);

export type LinkGoal = { kind: "route"; path: string } | { kind: "browser"; url: string } | { kind: "none" };

/**
 * Where a link in an article leads: an address of this interface moves
 * within it; a web or mail address goes to the default browser; anything
 * else goes nowhere. The web view itself never loads the link.
 */
export function linkGoal(href: string, here: string): LinkGoal {
  let url: URL;
  try {
    url = new URL(href, here);
  } catch {
    return { kind: "none" };
  }
  const own = new URL(here);
  if (url.origin === own.origin && url.protocol === own.protocol) return { kind: "route", path: url.pathname + url.search + url.hash };
  if (url.protocol === "http:" || url.protocol === "https:" || url.protocol === "mailto:") return { kind: "browser", url: url.href };
  return { kind: "none" };
}
