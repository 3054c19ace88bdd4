// The application's routes. Paths match without regard to case, so a path is compared with these
// after lower-casing it.

export const landingPath = "/landing";

/** Screens loaded as separate modules on their first visit. */
export const lazyScreenPaths = [
  "/sermons",
  "/hymns",
  "/photos",
  "/videos",
  "/biographies",
  "/assemblees",
] as const;

export type LazyScreenPath = (typeof lazyScreenPaths)[number];

const knownPaths: readonly string[] = [landingPath, ...lazyScreenPaths];

/** The route a path belongs to ("/Sermons/" → "/sermons"), or undefined outside the table. */
export function routePathOf(pathname: string): string | undefined {
  const lower = pathname.toLowerCase();
  const trimmed = lower.length > 1 ? lower.replace(/\/+$/, "") : lower;
  return knownPaths.find((path) => path === trimmed);
}
