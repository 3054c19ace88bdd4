// The player's look-ups of the disk and the content databases, loaded on the first track played or
// checked: they bring file naming (transliteration), the download history and the data layer, none
// of which the first screen needs. The listening memory too: after the first screen, or with the
// first track.
import { lazyModule } from "./lazy-module";

export const sourceLookup = lazyModule(() => import("./resolve-source"));
export const neighbourLookup = lazyModule(() => import("./neighbour-track"));
export const numberLookup = lazyModule(() => import("./sermon-number-query"));
export const memoryLookup = lazyModule(() =>
  import("./page-listening-memory").then((m) => m.pageListeningMemory),
);
