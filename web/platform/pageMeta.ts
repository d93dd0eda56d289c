import { useEffect } from "react";
import { useMatches } from "react-router-dom";

/** What a route tells the document about itself. */
export interface PageMeta {
  title: string;
  description: string;
  /** Whether the page shows the site's navigation header. */
  siteHeader: boolean;
}

export const DEFAULT_META: PageMeta = {
  title: "Quillarc",
  description: "The complete database of narrative technique.",
  siteHeader: false,
};

/** A route's `handle` carries its meta. */
export interface RouteHandle {
  meta: PageMeta;
}

function setDescription(doc: Document, description: string): void {
  let tag = doc.head.querySelector<HTMLMetaElement>('meta[name="description"]');
  if (!tag) {
    tag = doc.createElement("meta");
    tag.name = "description";
    doc.head.append(tag);
  }
  tag.content = description;
}

/** The meta of the deepest matched route that has one. */
export function usePageMeta(): PageMeta {
  const matches = useMatches();
  const handled = matches.map((m) => (m.handle as RouteHandle | undefined)?.meta).filter(Boolean);
  return handled.at(-1) ?? DEFAULT_META;
}

/** Keeps the document's title and description in step with the route. */
export function useDocumentMeta(meta: PageMeta): void {
  useEffect(() => {
    document.title = meta.title;
    setDescription(document, meta.description);
  }, [meta.title, meta.description]);
}
