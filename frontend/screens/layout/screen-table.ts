import type { ScreenTable } from "../../core/app/router";
import { LandingPlaceholder } from "../placeholders/landing-placeholder";
import { AppLayout } from "./app-layout";

/** The screen behind each route; all but the landing page load on their first visit. */
export const appScreens: ScreenTable = {
  layout: AppLayout,
  landing: LandingPlaceholder,
  screens: {
    "/sermons": () => import("../placeholders/sermons-placeholder"),
    "/hymns": () => import("../placeholders/hymns-placeholder"),
    "/photos": () => import("../placeholders/photos-placeholder"),
    "/videos": () => import("../placeholders/videos-placeholder"),
    "/biographies": () => import("../placeholders/biographies-placeholder"),
    "/assemblees": () => import("../placeholders/assemblees-placeholder"),
  },
};
