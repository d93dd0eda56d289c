import type { WritingSurface } from "./useWritingSurface";
import { ZoomSlider } from "./WritingSettingsPanel";

const lockOnTitle =
  "Cursor lock is ON — as you type, the line you're writing stays fixed at the vertical centre of the editor. Text scrolls up around it. Click to turn off.";
const lockOffTitle =
  "Cursor lock — keeps the line you're typing pinned to the middle of the editor as you write, so you're never staring at the bottom of a page. Good for long sessions.";

/** The surface button: its name, and what the next press gives as title. */
function SurfaceButton({ surface, className }: { surface: WritingSurface; className: string }) {
  return (
    <button type="button" className={className} title={surface.look.next} data-surface={surface.look.name} onClick={surface.cycleSurface}>
      {surface.look.name}
    </button>
  );
}

/** The tools row's page buttons: focus mode, cursor lock and the surface. */
export function SurfaceTools({ surface, className, pressed }: { surface: WritingSurface; className: string; pressed: (on: boolean) => string }) {
  return (
    <>
      <button
        type="button"
        className={className}
        title="Focus mode — hides toolbars for distraction-free writing. Use floating controls to exit."
        onClick={() => surface.setFocus(true)}
      >
        Focus
      </button>
      <button
        type="button"
        className={className + pressed(surface.cursorLock)}
        title={surface.cursorLock ? lockOnTitle : lockOffTitle}
        aria-label="Cursor lock"
        aria-pressed={surface.cursorLock}
        onClick={surface.toggleCursorLock}
      >
        ⌖
      </button>
      <SurfaceButton surface={surface} className={className} />
    </>
  );
}

/** The tools row's last button, which opens the Writing Settings dialog. */
export function SettingsButton({ surface, className, pressed }: { surface: WritingSurface; className: string; pressed: (on: boolean) => string }) {
  return (
    <button type="button" className={className + pressed(surface.settingsOpen)} title="Writing settings — font, size, zoom" aria-label="Writing Settings" onClick={() => surface.setSettingsOpen(true)}>
      ⚙
    </button>
  );
}

export interface FocusStripProps {
  surface: WritingSurface;
  title: string;
  wordLabel: string;
  research: boolean;
  onPointerOver: () => void;
}

/** Focus mode's slim top strip. */
export function FocusStrip({ surface, title, wordLabel, research, onPointerOver }: FocusStripProps) {
  const button = "rounded px-2 py-0.5 text-xs hover:bg-black/10";
  return (
    <div className="flex items-center gap-2 px-4 py-1 text-xs opacity-80" data-focus-strip onMouseEnter={onPointerOver}>
      <span className="truncate font-semibold">{title}</span>
      <span>{wordLabel}</span>
      {research && <span>· Research — not counted in goals</span>}
      <span className="flex-1" />
      <SurfaceButton surface={surface} className={button} />
      <button type="button" className={button} title="Exit focus mode — restores the toolbar" onClick={() => surface.setFocus(false)}>
        Exit focus
      </button>
    </div>
  );
}

/** Focus mode's zoom slider in the sprint strip; the same stored zoom as the dialog's. */
export function FocusZoom({ surface }: { surface: WritingSurface }) {
  return (
    <ZoomSlider
      value={surface.settings.editorZoom}
      onValue={(editorZoom) => surface.changeSettings({ ...surface.settings, editorZoom })}
      label="Zoom"
      className="flex w-48 items-center gap-2 text-xs"
    />
  );
}
