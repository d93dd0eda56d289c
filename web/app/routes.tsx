import { lazy, Suspense, type ComponentType } from "react";
import { Navigate, type RouteObject } from "react-router-dom";
import { LoginPage } from "../account/LoginPage";
import { SignInGate } from "../account/SignInGate";
import { ComingSoonPage } from "./ComingSoonPage";
import { NotFoundPage } from "./NotFoundPage";
import { DEFAULT_META, type PageMeta, type RouteHandle } from "../platform/pageMeta";
import { RootLayout } from "./RootLayout";

/**
 * A page compiled only when it is first shown. The main window starts on the
 * planner (or, signed out, the sign-in page, which is part of the first
 * script); every other page, the dashboard window's included, is a chunk of
 * its own, so starting compiles and runs none of them.
 */
function later<K extends string>(load: () => Promise<Record<K, ComponentType>>, name: K): ComponentType {
  return lazy(async (): Promise<{ default: ComponentType }> => ({ default: (await load())[name] }));
}

// The planner is most of the interface.
const PlannerPage = later(() => import("../planner/page/PlannerPage"), "PlannerPage");
const DashboardPage = later(() => import("../dashboard/DashboardPage"), "DashboardPage");
const StoryAtlasPage = later(() => import("../library/atlas/StoryAtlasPage"), "StoryAtlasPage");
const StagePage = later(() => import("../library/atlas/StagePage"), "StagePage");
const SeaAreaPage = later(() => import("../library/atlas/SeaAreaPage"), "SeaAreaPage");
const ClinicPage = later(() => import("../library/clinic/ClinicPage"), "ClinicPage");
const IndexPage = later(() => import("../library/archive/IndexPage"), "IndexPage");
const DiscoverPage = later(() => import("../library/discover/DiscoverPage"), "DiscoverPage");
const FavouritesPage = later(() => import("../library/favourites/FavouritesPage"), "FavouritesPage");
const ConstellationPage = later(() => import("../library/constellation/ConstellationPage"), "ConstellationPage");
const CharacterNamesPage = later(() => import("../library/names/CharacterNamesPage"), "CharacterNamesPage");
const HelpPage = later(() => import("../library/help/HelpPage"), "HelpPage");
const PsychPreviewPage = later(() => import("../library/cards/PsychPreviewPage"), "PsychPreviewPage");
const AccountPage = later(() => import("../account/accountPage/AccountPage"), "AccountPage");
const RegisterPage = later(() => import("../account/RegisterPage"), "RegisterPage");
const CheckEmailPage = later(() => import("../account/CheckEmailPage"), "CheckEmailPage");
const VerifyEmailPage = later(() => import("../account/VerifyEmailPage"), "VerifyEmailPage");
const ForgotPasswordPage = later(() => import("../account/ForgotPasswordPage"), "ForgotPasswordPage");
const ResetPasswordPage = later(() => import("../account/ResetPasswordPage"), "ResetPasswordPage");

/**
 * One entry of the route table. A page without `page` has not been built
 * yet and shows only the shared layout. `signIn` is where a signed-out user
 * is sent instead.
 */
interface PageRoute {
  path: string;
  page?: ComponentType;
  signIn?: string;
  meta?: Partial<PageMeta>;
}

interface RedirectRoute {
  path: string;
  redirectTo: string;
}

const ATLAS_STAGES = ["development", "structure", "refining", "polishing"] as const;
const SEA_AREAS = ["surface", "current", "depths", "abyss"] as const;

const withHeader = { siteHeader: true };

const PAGE_ROUTES: PageRoute[] = [
  { path: "/planner", page: PlannerPage, signIn: "/login?redirect=/planner" },
  { path: "/planner/dashboard", page: DashboardPage, meta: { title: "Quillarc Dashboard" } },
  { path: "/quillarc", page: StoryAtlasPage, meta: withHeader },
  ...ATLAS_STAGES.map((stage) => ({ path: `/quillarc/${stage}`, page: StagePage, meta: withHeader })),
  ...SEA_AREAS.map((area) => ({ path: `/sea/${area}`, page: SeaAreaPage, meta: withHeader })),
  { path: "/clinic", page: ClinicPage, signIn: "/login?from=clinic&redirect=/clinic", meta: withHeader },
  { path: "/archive", page: IndexPage, signIn: "/login?from=index&redirect=/archive", meta: withHeader },
  { path: "/discover", page: DiscoverPage, signIn: "/login?from=study&redirect=/discover", meta: withHeader },
  { path: "/favourites", page: FavouritesPage, meta: withHeader },
  { path: "/constellation", page: ConstellationPage, signIn: "/login?from=constellation&redirect=/constellation", meta: withHeader },
  {
    path: "/names",
    page: CharacterNamesPage,
    signIn: "/login?redirect=/names",
    meta: {
      ...withHeader,
      title: "Character Names | Quillarc",
      description: "Browse over 11,000 male and female character names by theme or alphabetically.",
    },
  },
  {
    path: "/help",
    page: HelpPage,
    meta: { ...withHeader, title: "Help | Quillarc", description: "Guides and documentation for Plotvane." },
  },
  { path: "/psych-preview", page: PsychPreviewPage },
  { path: "/account", page: AccountPage },
  { path: "/login", page: LoginPage, meta: withHeader },
  { path: "/register", page: RegisterPage, meta: withHeader },
  { path: "/check-email", page: CheckEmailPage },
  { path: "/verify-email", page: VerifyEmailPage },
  { path: "/forgot-password", page: ForgotPasswordPage, meta: withHeader },
  { path: "/reset-password", page: ResetPasswordPage, meta: withHeader },
  { path: "/coming-soon", page: ComingSoonPage },
];

const REDIRECT_ROUTES: RedirectRoute[] = [
  { path: "/", redirectTo: "/planner" },
  // The shell opens the main window at the root document's own address.
  { path: "/index.html", redirectTo: "/planner" },
  { path: "/lifecycle", redirectTo: "/quillarc" },
  ...ATLAS_STAGES.map((stage) => ({ path: `/lifecycle/${stage}`, redirectTo: `/quillarc/${stage}` })),
];

const NOT_FOUND_META: PageMeta = { ...DEFAULT_META, title: "404: This page could not be found." };

const handle = (meta?: Partial<PageMeta>): RouteHandle => ({ meta: { ...DEFAULT_META, ...meta } });

function pageRoute({ path, page: Page, signIn, meta }: PageRoute): RouteObject {
  const content = Page ? (
    <Suspense fallback={null}>
      <Page />
    </Suspense>
  ) : null;
  return {
    path,
    handle: handle(meta),
    element: signIn ? <SignInGate signIn={signIn}>{content}</SignInGate> : content,
  };
}

/** Every page sits inside the root layout, the not-found page included. */
export const routes: RouteObject[] = [
  {
    element: <RootLayout />,
    children: [
      ...REDIRECT_ROUTES.map(({ path, redirectTo }) => ({ path, element: <Navigate to={redirectTo} replace /> })),
      ...PAGE_ROUTES.map(pageRoute),
      { path: "*", handle: { meta: NOT_FOUND_META } satisfies RouteHandle, element: <NotFoundPage /> },
    ],
  },
];
