import { Outlet } from "react-router-dom";
import { UserProvider } from "../account/UserProvider";
import { ArcProvider } from "./arcUsage";
import { DesktopSetup } from "./DesktopSetup";
import { DRAG_REGION_ID } from "./desktopWindow";
import { FavouritesProvider, PsychFavouritesProvider } from "./favourites";
import { OverlayScrollbar } from "./OverlayScrollbar";
import { useDocumentMeta, usePageMeta } from "./pageMeta";
import { SiteFooter } from "./SiteFooter";
import { ThemeProvider } from "./theme";

/**
 * The layout every page of both windows is rendered in. Client-side moves
 * keep it mounted, so its components and providers live as long as the
 * window's document. No analytics script is loaded into these pages, which
 * can reach the user's files: page views are reported by the service's own
 * visit request.
 */
export function RootLayout() {
  useDocumentMeta(usePageMeta());
  return (
    <>
      <div id={DRAG_REGION_ID} data-vantry-drag-region="" />
      <OverlayScrollbar />
      <DesktopSetup />
      <ThemeProvider>
        <UserProvider>
          <FavouritesProvider>
            <PsychFavouritesProvider>
              <ArcProvider>
                <Outlet />
              </ArcProvider>
            </PsychFavouritesProvider>
          </FavouritesProvider>
        </UserProvider>
      </ThemeProvider>
      <SiteFooter />
    </>
  );
}
