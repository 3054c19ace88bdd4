import type { ScreenTable } from "./router";
import { LandingPage } from "../features/landing/landing-page";
import { AppLayout } from "../frame/layout/app-layout";

/** The screen behind each route; all but the landing page load on their first visit. */
export const appScreens: ScreenTable = {
  layout: AppLayout,
  landing: LandingPage,
  screens: {
    "/sermons": () => import("../features/sermons/reader/sermon-reader"),
    "/hymns": () => import("../features/hymns/hymns-screen"),
    "/photos": () => import("../features/photos/photos-screen"),
    "/videos": () => import("../features/videos/videos-screen"),
    "/biographies": () => import("../features/biography/biography-screen"),
    "/assemblees": () => import("../features/assemblies/assemblies-screen"),
  },
};
