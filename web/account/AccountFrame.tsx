import type { ReactNode } from "react";
import { Link } from "react-router-dom";
import { LOGO_SRC, PLANNER_PREVIEW_SRC } from "../platform/brandAssets";
import type { LoginPitch } from "./loginPitch";

const pageHeight = "h-[calc(var(--app-min-height,100vh)-4rem)]";

/**
 * The sign-in, registration and reset pages: a centred card over the
 * planner's picture. The cards are opaque white (the dark theme turns white
 * blocks into its card colour) so the picture never shows through the form.
 * The frame is as high as the window below the header and scrolls itself, so
 * a card taller than the window (the registration form at 1280 by 800) can be
 * scrolled to its last button; a card that fits stays centred.
 */
export function PictureFrame({ children }: { children: ReactNode }) {
  return (
    <main
      data-account-frame
      className={`flex ${pageHeight} overflow-y-auto bg-cover bg-center p-4 md:p-8`}
      style={{ backgroundImage: `url(${PLANNER_PREVIEW_SRC})` }}
    >
      <div className="m-auto flex w-full justify-center">{children}</div>
    </main>
  );
}

/** The plain centred card of the pages that show no header. */
export function PlainFrame({ children, wide = false }: { children: ReactNode; wide?: boolean }) {
  return (
    <main className="flex min-h-[var(--app-min-height,100vh)] items-center justify-center bg-background p-4">
      <div
        className={`w-full ${wide ? "max-w-2xl" : "max-w-md"} rounded-2xl border border-card-border bg-card-bg p-8 text-foreground shadow-xl`}
      >
        {children}
      </div>
    </main>
  );
}

function Logo({ width }: { width: 180 | 200 }) {
  return <img src={LOGO_SRC} alt="Quillarc" width={width} className="mx-auto mb-6" />;
}

/** The single card of the forgot and reset pages. */
export function SingleCard({ children }: { children: ReactNode }) {
  return (
    <div className="w-full max-w-md rounded-2xl bg-white p-8 text-foreground shadow-2xl">
      <Logo width={180} />
      {children}
    </div>
  );
}

/** The two halves of the sign-in and registration cards: the form, and the navy side panel. */
export function TwoPanelCard({ pitch, className = "", children }: { pitch: LoginPitch; className?: string; children: ReactNode }) {
  return (
    <div className={`flex w-full max-w-4xl flex-col overflow-hidden rounded-2xl shadow-2xl md:flex-row ${className}`}>
      <section className="flex-1 bg-white p-8 text-foreground md:p-10">
        <Logo width={200} />
        {children}
      </section>
      <SidePanel pitch={pitch} />
    </div>
  );
}

function SidePanel({ pitch }: { pitch: LoginPitch }) {
  return (
    <aside data-login-pitch className="relative flex-1 overflow-hidden bg-[#2c3e50] p-8 text-white md:p-10">
      <div
        aria-hidden="true"
        className="absolute inset-0 bg-cover bg-center opacity-10 blur-sm"
        style={{ backgroundImage: `url(${PLANNER_PREVIEW_SRC})` }}
      />
      <div className="relative">
        <p className="mb-3 text-xs font-semibold tracking-[0.2em] text-white/70 uppercase">{pitch.label}</p>
        <h2 className="mb-4 text-2xl leading-snug">{pitch.headline}</h2>
        <p className="mb-6 text-sm leading-relaxed text-white/80">{pitch.description}</p>
        <ul className="mb-8 space-y-2 text-sm">
          {pitch.bullets.map((line) => (
            <li key={line} className="flex gap-2">
              <span aria-hidden="true" className="text-amber-300">
                ✓
              </span>
              {line}
            </li>
          ))}
        </ul>
        {pitch.cta && pitch.ctaHref && (
          <Link
            to={pitch.ctaHref}
            className="inline-block rounded-lg bg-white px-5 py-2.5 text-sm font-semibold text-[#2c3e50] hover:opacity-90"
          >
            {pitch.cta}
          </Link>
        )}
      </div>
    </aside>
  );
}
