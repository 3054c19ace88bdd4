import type { ScreenTable } from "./router";
import { LandingPage } from "../features/landing/landing-page";
import { RootLayout } from "./root-layout";

/** The screen behind each route; all but the landing page load on their first visit. */
export const appScreens: ScreenTable = {
  root: RootLayout,
  landing: LandingPage,
  layout: () =>
    import("../frame/layout/app-layout").then((module) => ({ default: module.AppLayout })),
  screens: {
    "/sermons": () => import("../features/sermons/reader/sermon-reader"),
    "/hymns": () => import("../features/hymns/hymns-screen"),
    "/photos": () => import("../features/photos/photos-screen"),
    "/videos": () => import("../features/videos/videos-screen"),
    "/biographies": () => import("../features/biography/biography-screen"),
    "/assemblees": () => import("../features/assemblies/assemblies-screen"),
  },
};
