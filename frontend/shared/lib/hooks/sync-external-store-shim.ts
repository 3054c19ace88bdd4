// Stands in for the use-sync-external-store shim (vite.config.ts): React 19 has the hook itself,
// and the shim, written for React 17, would only hand it on, from a CommonJS wrapper in the first
// script.
export { useSyncExternalStore } from "react";
