// The navigation menu behind the toolbar's Menu button: the program's pages,
// tools, the theme switch, the web site and the account.

import { useRef, useState } from "react";
import { createPortal } from "react-dom";
import { useInRouterContext, useNavigate } from "react-router-dom";
import { useUser } from "../../platform/UserProvider";
import { useFavourites } from "../../platform/favourites";
import { MenuIcon } from "../../platform/headerIcons";
import { useTheme } from "../../platform/theme";
import { Popover } from "./MenuParts";
import { openWebsite, websiteUrl } from "./website";

interface Tile {
  label: string;
  glyph: string;
  to: string;
}

const navigateTiles: readonly Tile[] = [
  { label: "Planner", glyph: "▤", to: "/planner" },
  { label: "Story Atlas", glyph: "◍", to: "/quillarc" },
  { label: "The Clinic", glyph: "✚", to: "/clinic" },
  { label: "Index", glyph: "☰", to: "/archive" },
  { label: "Help", glyph: "?", to: "/help" },
  { label: "Favourites", glyph: "♥", to: "/favourites" },
];

const toolTiles: readonly Tile[] = [
  { label: "Constellations", glyph: "✶", to: "/constellation" },
  { label: "Char. Names", glyph: "Aa", to: "/names" },
];

/** Only inside the program's router: the planner page is also mounted on its own. */
export function NavigationMenu() {
  return useInRouterContext() ? <RoutedNavigationMenu /> : null;
}

function RoutedNavigationMenu() {
  const navigate = useNavigate();
  const { user, logout } = useUser();
  const { favouriteCount } = useFavourites();
  const { theme, toggleTheme } = useTheme();
  const [open, setOpen] = useState(false);
  const [shownAddress, setShownAddress] = useState<string | null>(null);
  const button = useRef<HTMLButtonElement>(null);
  const go = (to: string) => {
    setOpen(false);
    void navigate(to);
  };
  const tile = (t: Tile) => {
    const favourites = t.to === "/favourites" && favouriteCount > 0;
    return (
      <button
        key={t.to}
        type="button"
        aria-current={t.to === "/planner" ? "page" : undefined}
        className={`relative flex flex-col items-center rounded-lg p-2 text-xs hover:bg-highlight ${t.to === "/planner" ? "bg-highlight font-semibold" : ""} ${favourites ? "text-label-red" : ""}`}
        onClick={() => go(t.to)}
      >
        <span className="text-lg" aria-hidden>{t.glyph}</span>
        {t.label}
        {favourites && <span data-badge className="absolute top-1 right-2 rounded-full bg-label-red px-1 text-[10px] text-white">{favouriteCount}</span>}
      </button>
    );
  };
  const caption = (text: string) => <h3 className="mt-2 mb-1 px-1 text-xs font-semibold text-muted">{text}</h3>;
  return (
    <>
      <button
        ref={button}
        type="button"
        title="Menu"
        aria-label="Open navigation menu"
        aria-expanded={open}
        className="rounded-lg p-1.5 hover:bg-highlight"
        onClick={() => setOpen(!open)}
      >
        <MenuIcon open={open} />
      </button>
      {open &&
        createPortal(
          <Popover open onClose={() => setOpen(false)} anchor={button} label="Navigation" className="fixed top-12 left-3 w-[308px] p-3">
            {caption("Navigate")}
            <div className="grid grid-cols-3 gap-1">{navigateTiles.map(tile)}</div>
            {caption("Tools")}
            <div className="grid grid-cols-3 gap-1">{toolTiles.map(tile)}</div>
            {caption("Display")}
            <button
              type="button"
              className="w-full rounded-md px-3 py-1.5 text-left hover:bg-highlight"
              onClick={() => {
                setOpen(false);
                toggleTheme();
              }}
            >
              {theme === "obsidian" ? "Switch to Light Mode" : "Switch to Night Mode"}
            </button>
            {caption("Quillarc")}
            <button
              type="button"
              className="w-full rounded-md px-3 py-1.5 text-left hover:bg-highlight"
              onClick={async () => {
                setOpen(false);
                if (!(await openWebsite())) setShownAddress(websiteUrl);
              }}
            >
              Visit Website
            </button>
            {user ? (
              <div className="mt-1 px-3">
                <div className="text-sm font-medium">{user.name}</div>
                <div className="text-xs text-muted">{user.email}</div>
                <div className="mt-2 flex gap-2">
                  <button type="button" className="rounded-md border border-card-border px-2 py-1 text-xs" onClick={() => go("/account")}>
                    ACCOUNT
                  </button>
                  <button
                    type="button"
                    className="rounded-md border border-card-border px-2 py-1 text-xs"
                    onClick={async () => {
                      setOpen(false);
                      await logout();
                      void navigate("/login");
                    }}
                  >
                    SIGN OUT
                  </button>
                </div>
              </div>
            ) : (
              <button type="button" className="mt-1 ml-3 rounded-md border border-card-border px-2 py-1 text-xs" onClick={() => go("/login")}>
                SIGN IN
              </button>
            )}
          </Popover>,
          document.body,
        )}
      {shownAddress && <AddressNotice address={shownAddress} onClose={() => setShownAddress(null)} />}
    </>
  );
}

/** The web site's address, selectable, when no browser could be opened. */
function AddressNotice({ address, onClose }: { address: string; onClose: () => void }) {
  return createPortal(
    <div role="alertdialog" aria-label="Website address" className="fixed top-16 left-1/2 z-[80] -translate-x-1/2 rounded-xl border border-card-border bg-popup p-4 text-sm shadow-xl">
      <p className="mb-2">The browser could not be opened. The website is at:</p>
      <input readOnly value={address} aria-label="Website address" className="w-72 rounded border border-card-border px-2 py-1 font-mono text-xs" onFocus={(e) => e.target.select()} />
      <div className="mt-3 text-right">
        <button type="button" className="rounded-md px-3 py-1 hover:bg-highlight" onClick={onClose}>
          Close
        </button>
      </div>
    </div>,
    document.body,
  );
}
