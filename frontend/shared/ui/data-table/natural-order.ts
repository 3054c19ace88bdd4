// The order of table rows: text without regard to case, each run of digits by its value (so
// "Hymn 9" comes before "Hymn 10"), numbers by value, and rows without a value last.

const collator = new Intl.Collator(undefined, { numeric: true, sensitivity: "accent" });

const missing = (value: unknown) => value === null || value === undefined;

/** Compares two present values in ascending order. */
function naturalCompare(a: unknown, b: unknown): number {
  if (typeof a === "number" && typeof b === "number") return a - b;
  return collator.compare(String(a), String(b));
}

/**
 * Compares for a sort in `direction`; a missing value goes after every present one either way.
 * The result is meant for ascending use: a descending sort turns present values round itself.
 */
export function compareForSort(a: unknown, b: unknown, descending: boolean): number {
  if (missing(a) || missing(b)) {
    if (missing(a) && missing(b)) return 0;
    const last = missing(a) ? 1 : -1;
    // The descending sort will turn this round too; turn it first so missing stays last.
    return descending ? -last : last;
  }
  return naturalCompare(a, b);
}
