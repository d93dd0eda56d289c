// Three dots that bounce in turn while a file is being read: the loading
// veil shows them over the page, a dialog that reads a file shows them in
// its body. They move only while the page's thread is free, so they show
// that the window is still answering.

import "./readingDots.css";

export function ReadingDots({ className = "bg-slate-500" }: { className?: string }) {
  return (
    <div data-reading-dots aria-hidden="true" className="flex gap-2">
      {[0, 1, 2].map((n) => (
        <span key={n} className={`pv-loading-dot block rounded-full ${className}`} style={{ animationDelay: `${n * 0.18}s` }} />
      ))}
    </div>
  );
}
