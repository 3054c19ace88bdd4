// The listening memory of the application's player: the user store behind it and the track keys
// of the language in force. Loaded with the first track (deferred-memory).
import { ListeningMemory } from "./listening-memory";
import { placeStore } from "./listening-store";
import { withModule } from "./lazy-module";
import { numberLookup } from "./player-lookups";
import { trackKeyOf } from "./track-key";

const sermonNumber = (lang: string, id: number | string) =>
  withModule(numberLookup, (m) => m.sermonNumber(lang, id));

export function pageListeningMemory(lang: string): ListeningMemory {
  return new ListeningMemory(
    placeStore,
    (language, fields) => trackKeyOf(language, fields, sermonNumber),
    lang,
  );
}
