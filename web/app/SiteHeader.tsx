import { useCallback, useEffect, useRef, useState } from "react";
import { Link, useLocation, useNavigate } from "react-router-dom";
import { useUser, type SessionUser } from "../platform/UserProvider";
import { useFavourites } from "../platform/favourites";
import { HeartIcon, MenuIcon, MoonIcon, PersonIcon, SunIcon } from "../platform/headerIcons";
import { useTheme } from "../platform/theme";

interface NavItem {
  label: string;
  route: string;
}

const MAIN_ITEMS: NavItem[] = [
  { label: "SCENE PLANNER", route: "/planner" },
  { label: "STORY ATLAS", route: "/quillarc" },
  { label: "THE CLINIC", route: "/clinic" },
  { label: "INDEX", route: "/archive" },
];

const TOOL_ITEMS: NavItem[] = [
  { label: "CONSTELLATIONS", route: "/constellation" },
  { label: "CHARACTER NAMES", route: "/names" },
];

type OpenMenu = "panel" | "tools" | "account" | null;

const itemClass = (active: boolean) =>
  `rounded-md px-3 py-1.5 text-xs font-semibold tracking-wider transition-colors ${
    active ? "bg-navy text-white" : "text-navy hover:bg-highlight"
  }`;

function NavLink({ item, path }: { item: NavItem; path: string }) {
  const active = path.startsWith(item.route);
  return (
    <Link to={item.route} className={itemClass(active)} aria-current={active ? "page" : undefined}>
      {item.label}
    </Link>
  );
}

function ThemeButton() {
  const { theme, toggleTheme } = useTheme();
  const dark = theme === "obsidian";
  return (
    <button
      type="button"
      aria-label={dark ? "Switch to light mode" : "Switch to dark mode"}
      className="rounded-md p-2 text-navy hover:bg-highlight"
      onClick={toggleTheme}
    >
      {dark ? <SunIcon /> : <MoonIcon />}
    </button>
  );
}

function FavouritesLink({ path }: { path: string }) {
  const { favouriteCount } = useFavourites();
  const label = favouriteCount > 0 ? `Favourites (${favouriteCount})` : "Favourites";
  return (
    <Link to="/favourites" aria-label={label} className="flex items-center gap-1 rounded-md p-2 text-navy hover:bg-highlight">
      <HeartIcon filled={path === "/favourites" || favouriteCount > 0} />
      {favouriteCount > 0 && <span className="text-xs font-semibold">{favouriteCount}</span>}
    </Link>
  );
}

function UserLines({ user }: { user: SessionUser }) {
  return (
    <div className="px-3 py-2 text-xs">
      {user.name && <p className="font-semibold text-navy">{user.name}</p>}
      <p className="text-muted">{user.email}</p>
    </div>
  );
}

interface AccountControlProps {
  open: boolean;
  onToggle: () => void;
  onSignOut: () => void;
}

function AccountControl({ open, onToggle, onSignOut }: AccountControlProps) {
  const { user, isLoading } = useUser();
  if (isLoading) return null;
  if (!user) {
    return (
      <Link to="/login" className={itemClass(false)}>
        SIGN IN
      </Link>
    );
  }
  return (
    <div className="relative">
      <button
        type="button"
        aria-label="Account"
        aria-expanded={open}
        className="rounded-md p-2 text-navy hover:bg-highlight"
        onClick={onToggle}
      >
        <PersonIcon />
      </button>
      {open && (
        <div className="absolute right-0 mt-2 w-56 rounded-lg border border-card-border bg-popup py-1 shadow-lg">
          <UserLines user={user} />
          <Link to="/account" className="block px-3 py-2 text-xs font-semibold tracking-wider text-navy hover:bg-highlight">
            ACCOUNT
          </Link>
          <SignOutButton onSignOut={onSignOut} />
        </div>
      )}
    </div>
  );
}

function SignOutButton({ onSignOut }: { onSignOut: () => void }) {
  return (
    <button
      type="button"
      className="block w-full px-3 py-2 text-left text-xs font-semibold tracking-wider text-navy hover:bg-highlight"
      onClick={onSignOut}
    >
      SIGN OUT
    </button>
  );
}

/** The navigation bar of the reference and account pages. */
export function SiteHeader() {
  const { pathname, key } = useLocation();
  const navigate = useNavigate();
  const { user, logout } = useUser();
  const [openMenu, setOpenMenu] = useState<OpenMenu>(null);
  const header = useRef<HTMLElement>(null);

  const toggle = (menu: Exclude<OpenMenu, null>) => setOpenMenu((current) => (current === menu ? null : menu));
  const closeAll = useCallback(() => setOpenMenu(null), []);

  useEffect(closeAll, [key, closeAll]);

  useEffect(() => {
    if (!openMenu) return;
    const onPress = (event: MouseEvent) => {
      if (!(event.target instanceof Node) || !header.current?.contains(event.target)) closeAll();
    };
    document.addEventListener("mousedown", onPress);
    return () => document.removeEventListener("mousedown", onPress);
  }, [openMenu, closeAll]);

  const signOut = async () => {
    await logout();
    await navigate("/login");
  };

  const toolsActive = TOOL_ITEMS.some((item) => pathname.startsWith(item.route));
  const toolsOpen = openMenu === "tools";
  const account = (
    <AccountControl open={openMenu === "account"} onToggle={() => toggle("account")} onSignOut={() => void signOut()} />
  );

  return (
    <header ref={header} data-page-header className="sticky top-0 z-50 bg-card-bg/90 backdrop-blur">
      <div data-header-row="wide" className="relative hidden h-16 items-center justify-center px-6 md:flex">
        <nav className="flex items-center gap-1">
          {MAIN_ITEMS.map((item) => (
            <NavLink key={item.route} item={item} path={pathname} />
          ))}
          <div className="relative">
            <button
              type="button"
              aria-expanded={toolsOpen}
              data-active={toolsActive || undefined}
              className={itemClass(toolsActive)}
              onClick={() => toggle("tools")}
            >
              TOOLS {toolsOpen ? "▲" : "▼"}
            </button>
            {toolsOpen && (
              <div className="absolute left-0 mt-2 flex w-48 flex-col gap-1 rounded-lg border border-card-border bg-popup p-1 shadow-lg">
                {TOOL_ITEMS.map((item) => (
                  <NavLink key={item.route} item={item} path={pathname} />
                ))}
              </div>
            )}
          </div>
          {account}
        </nav>
        <div className="absolute right-4 flex items-center gap-1">
          <FavouritesLink path={pathname} />
          <ThemeButton />
        </div>
      </div>

      <div data-header-row="narrow" className="flex h-14 items-center justify-between px-3 md:hidden">
        <button
          type="button"
          aria-label={openMenu === "panel" ? "Close menu" : "Open menu"}
          aria-expanded={openMenu === "panel"}
          className="rounded-md p-2 text-navy hover:bg-highlight"
          onClick={() => toggle("panel")}
        >
          <MenuIcon open={openMenu === "panel"} />
        </button>
        <div className="flex items-center gap-1">
          <ThemeButton />
          {account}
          <FavouritesLink path={pathname} />
        </div>
      </div>
      {openMenu === "panel" && (
        <nav data-header-panel className="flex flex-col gap-1 border-t border-card-border px-3 py-3 md:hidden">
          {MAIN_ITEMS.map((item) => (
            <NavLink key={item.route} item={item} path={pathname} />
          ))}
          <p className="mt-2 px-3 text-[11px] font-semibold text-muted">Tools</p>
          {TOOL_ITEMS.map((item) => (
            <NavLink key={item.route} item={item} path={pathname} />
          ))}
          {user && (
            <>
              <p className="mt-2 px-3 text-[11px] font-semibold text-muted">Account</p>
              <UserLines user={user} />
              <SignOutButton onSignOut={() => void signOut()} />
            </>
          )}
        </nav>
      )}
    </header>
  );
}
