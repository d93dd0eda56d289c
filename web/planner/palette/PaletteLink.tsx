// A link from the palette to a reference page: a route change inside the
// program's router, a plain link where the page is mounted on its own.

import type { ReactNode } from "react";
import { Link, useInRouterContext } from "react-router-dom";

const look = "font-semibold text-indigo-500 hover:underline";

export function PaletteLink({ to, children }: { to: string; children: ReactNode }) {
  return useInRouterContext() ? (
    <Link to={to} className={look}>
      {children}
    </Link>
  ) : (
    <a href={to} className={look}>
      {children}
    </a>
  );
}
