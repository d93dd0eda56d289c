import { Outlet } from "react-router-dom";
import { UserProvider } from "../platform/UserProvider";
import { ArcProvider } from "../library/cards/arcUsage";
import { DesktopSetup } from "./DesktopSetup";
import { DRAG_REGION_ID } from "../platform/desktopWindow";
import { FavouritesProvider, PsychFavouritesProvider } from "../platform/favourites";
import { OverlayScrollbar } from "../platform/OverlayScrollbar";
import { PageVisitTracker } from "./PageVisitTracker";
import { useDocumentMeta, usePageMeta } from "../platform/pageMeta";
import { SiteFooter } from "./SiteFooter";
import { SiteHeader } from "./SiteHeader";
import { SplashScreen } from "./SplashScreen";
import { ThemeProvider } from "../platform/theme";
import { UpdateChecker } from "./UpdateChecker";
import { WhatsNewModal } from "./WhatsNewModal";

/**
 * The layout every page of both windows is rendered in. Client-side moves
 * keep it mounted, so its components and providers live as long as the
 * window's document. No analytics script is loaded into these pages, which
 * can reach the user's files: page views are reported by the service's own
 * visit request.
 */
export function RootLayout() {
  const meta = usePageMeta();
  useDocumentMeta(meta);
  return (
    <>
      <div id={DRAG_REGION_ID} data-vantry-drag-region="" />
      <OverlayScrollbar />
      <SplashScreen />
      <DesktopSetup />
      <PageVisitTracker />
      <UpdateChecker />
      <WhatsNewModal />
      <ThemeProvider>
        <UserProvider>
          <FavouritesProvider>
            <PsychFavouritesProvider>
              <ArcProvider>
                {meta.siteHeader && <SiteHeader />}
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
