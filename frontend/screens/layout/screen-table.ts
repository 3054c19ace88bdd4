import type { ScreenTable } from "../../core/app/router";
import { LandingPage } from "../landing/landing-page";
import { AppLayout } from "./app-layout";

/** The screen behind each route; all but the landing page load on their first visit. */
export const appScreens: ScreenTable = {
  layout: AppLayout,
  landing: LandingPage,
  screens: {
    "/sermons": () => import("../../sermons/reader/sermon-reader"),
    "/hymns": () => import("../hymns/hymns-screen"),
    "/photos": () => import("../photos/photos-screen"),
    "/videos": () => import("../videos/videos-screen"),
    "/biographies": () => import("../biography/biography-screen"),
    "/assemblees": () => import("../assemblies/assemblies-screen"),
  },
};
