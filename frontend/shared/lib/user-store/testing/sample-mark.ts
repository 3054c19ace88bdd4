// A mark as the page makes one, for tests of whatever keeps or shows marks.
import type { Mark } from "../types";

export function mark(overrides: Partial<Mark> = {}): Mark {
  return {
    id: "6f1c0c52-8d8e-4a55-9b59-000000000001",
    kind: "highlight",
    lang: "fr-fr",
    sermon: 1,
    verse: 3,
    start: 4,
    end: 12,
    quote: "la Parole",
    before: "Au commencement était ",
    after: ", et la Parole",
    color: 2,
    note: null,
    placed: true,
    created: 1_700_000_000_000,
    updated: 1_700_000_000_000,
    ...overrides,
  };
}
