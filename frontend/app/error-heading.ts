import { isRouteErrorResponse } from "react-router";

export const systemErrorHeading = "A system error has occurred.";
export const applicationErrorHeading = "An error occurred in the application.";

// Failures of the platform underneath the application rather than of a screen: our window shell
// (WebKitGTK), the other desktop web-view shell, the build tool, and loading/graphics faults.
const systemErrorMarkers = [
  "webkitgtk",
  "electron",
  "unsupported platform",
  "failed to load",
  "webgl",
  "permission denied",
  "vite",
  "module build failed",
];

/** The text of whatever was thrown: an Error, a router error response, a string or anything else. */
export function errorMessageOf(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (isRouteErrorResponse(error)) return `${error.status} ${error.statusText}`.trim();
  if (typeof error === "string") return error;
  try {
    return JSON.stringify(error) ?? String(error);
  } catch {
    return String(error);
  }
}

export function errorHeading(message: string): string {
  const lower = message.toLowerCase();
  return systemErrorMarkers.some((marker) => lower.includes(marker))
    ? systemErrorHeading
    : applicationErrorHeading;
}
