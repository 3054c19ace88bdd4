// The user store as the player uses it: a track's saved place.
import { listeningGet, listeningSet } from "../user-store/client";
import type { PlaceStore } from "./listening-memory";

export const placeStore: PlaceStore = {
  async get(track) {
    const row = await listeningGet(track);
    return row ? { position: row.position, duration: row.duration } : null;
  },
  set: (track, { position, duration }, finished) =>
    listeningSet(track, position, duration, { finished }),
};
