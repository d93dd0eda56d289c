// The grid the palette lays its tiles out in: columns of at least 200 pixels.

import type { HTMLAttributes, ReactNode } from "react";

export function TileGrid({ children, ...rest }: { children: ReactNode } & HTMLAttributes<HTMLDivElement>) {
  return (
    <div {...rest} className={`grid grid-cols-[repeat(auto-fill,minmax(200px,1fr))] gap-3 ${rest.className ?? ""}`}>
      {children}
    </div>
  );
}
