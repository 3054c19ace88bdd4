// A new mark of the verse under the reader's hands, and the text a copy carries.
import type { Anchor } from "./anchor";
import type { Mark, MarkColor, MarkKind } from "../../../shared/lib/user-store/types";

export interface MarkPlace {
  lang: string;
  sermon: number;
  verse: number;
  anchor: Anchor;
}

function newId(): string {
  if (typeof crypto.randomUUID === "function") return crypto.randomUUID();
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  bytes[6] = (bytes[6]! & 0x0f) | 0x40;
  bytes[8] = (bytes[8]! & 0x3f) | 0x80;
  const hex = [...bytes].map((b) => b.toString(16).padStart(2, "0")).join("");
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

export function newMark(
  place: MarkPlace,
  kind: MarkKind,
  fields: { color?: MarkColor | null; note?: string | null } = {},
): Mark {
  const now = Date.now();
  return {
    id: newId(),
    kind,
    lang: place.lang,
    sermon: place.sermon,
    verse: place.verse,
    ...place.anchor,
    color: fields.color ?? null,
    note: fields.note ?? null,
    placed: true,
    created: now,
    updated: now,
  };
}

/** The words with where they stand: "… — Lumière (Tl.1) v.3". */
export function quotedWithReference(
  quote: string,
  sermon: { chapter?: string | null; number: number },
  verse: number,
): string {
  const chapter = sermon.chapter ? `${sermon.chapter} ` : "";
  return `${quote} — ${chapter}(Tl.${sermon.number}) v.${verse}`;
}

/** The mark of the same kind over exactly the same words, if there is one. */
export function sameRange(marks: readonly Mark[], place: MarkPlace, kind: MarkKind) {
  return marks.find(
    (m) =>
      m.kind === kind &&
      m.verse === place.verse &&
      m.start === place.anchor.start &&
      m.end === place.anchor.end,
  );
}
