// The help page: the service's help sections in a sidebar and the chosen
// article, sanitised, in the main column. Links in an article move within
// the interface or open in the default browser; an article that fails to
// load offers "Try again".

import { useEffect, useRef, useState, type MouseEvent } from "react";
import { useNavigate } from "react-router-dom";
import { invoke } from "../../platform/native/invoke";
import { getJson, isRecord, textOf } from "../serviceJson";
import { helpArticlePath, helpSections, linkGoal, sanitizeHelpHtml, type HelpArticle, type HelpSection } from "./helpContent";

type Shown = { state: "loading" } | { state: "failed" } | { state: "ready"; html: string };

export function HelpPage({ sections: given = [] }: { sections?: HelpSection[] }) {
  const [sections, setSections] = useState<HelpSection[] | null>(given.length > 0 ? given : null);
  const [active, setActive] = useState<HelpArticle | null>(null);
  const [shown, setShown] = useState<Shown>({ state: "loading" });
  // An answer for an article that is no longer the open one is dropped.
  const activeId = useRef<string | null>(null);
  const navigate = useNavigate();

  const open = (article: HelpArticle) => {
    activeId.current = article.id;
    setActive(article);
    if (article.html !== undefined) return setShown({ state: "ready", html: article.html });
    setShown({ state: "loading" });
    void getJson(helpArticlePath(article.id)).then((answer) => {
      if (activeId.current !== article.id) return;
      if (answer?.ok && isRecord(answer.body)) setShown({ state: "ready", html: textOf(answer.body.html) });
      else setShown({ state: "failed" });
    });
  };

  useEffect(() => {
    if (given.length > 0) {
      const first = given[0].articles[0];
      if (first) open(first);
      return;
    }
    let current = true;
    void getJson("/api/help").then((answer) => {
      if (!current || !answer?.ok) return;
      const list = helpSections(answer.body);
      setSections(list);
      const first = list[0]?.articles[0];
      if (first) open({ ...first, html: first.html ?? "" });
    });
    return () => {
      current = false;
    };
  }, []);

  const followLink = (event: MouseEvent<HTMLDivElement>) => {
    const link = (event.target as Element).closest?.("a[href]");
    if (!link) return;
    event.preventDefault();
    const goal = linkGoal(link.getAttribute("href")!, window.location.href);
    if (goal.kind === "route") navigate(goal.path);
    else if (goal.kind === "browser") void invoke("plugin:opener|open_url", { url: goal.url }).catch(() => {});
  };

  return (
    <div className="help-layout">
      <aside className="help-sidebar max-md:hidden">
        <nav className="help-sidebar-inner" aria-label="Help sections">
          {sections?.map((section) => (
            <div key={section.id} className="help-nav-section">
              <div>{section.label}</div>
              {section.articles.map((article) => (
                <button
                  key={article.id}
                  type="button"
                  className={`help-nav-link block w-full text-left ${article.id === active?.id ? "active" : ""}`}
                  aria-current={article.id === active?.id || undefined}
                  onClick={() => open(article)}
                >
                  {article.label}
                </button>
              ))}
            </div>
          ))}
        </nav>
      </aside>
      <main className="help-main">
        {sections === null || active === null ? (
          <p className="text-muted">Loading…</p>
        ) : (
          <article>
            <h2 className="help-article-heading">{active.label}</h2>
            {shown.state === "loading" && <p className="text-muted">Loading…</p>}
            {shown.state === "failed" && (
              <div role="alert" className="help-note">
                <p>This article could not be loaded.</p>
                <button type="button" className="mt-2 font-medium text-accent-blue underline" onClick={() => open(active)}>
                  Try again
                </button>
              </div>
            )}
            {shown.state === "ready" && (
              <div data-help-article className="help-body" onClick={followLink} dangerouslySetInnerHTML={{ __html: sanitizeHelpHtml(shown.html) }} />
            )}
          </article>
        )}
      </main>
    </div>
  );
}
