// The SQL functions the host registers on every connection, for the test double's connections.
// They stand in for the host's ICU folding with the page's own fold module, which follows the same
// rules (a shared table of cases holds both to them).
import type Database from "better-sqlite3";
import { fold, type FoldForm } from "../../text-fold/text-fold";

const folding = (form: FoldForm) => (text: unknown) =>
  typeof text === "string" ? fold(text, form).normalize("NFC") : text === null ? null : text;

/** The index query ANDing every trigram of the terms (already folded), split at LIKE wildcards. */
export function trigramMatch(...terms: unknown[]): string | null {
  const seen = new Set<string>();
  for (const term of terms) {
    if (typeof term !== "string") continue;
    for (const run of term.split(/[%_]/)) {
      const chars = Array.from(run);
      for (let i = 0; i + 3 <= chars.length; i += 1) seen.add(chars.slice(i, i + 3).join(""));
    }
  }
  if (seen.size === 0) return null;
  return [...seen].map((piece) => `"${piece.replace(/"/g, '""')}"`).join(" AND ");
}

export function registerSqlFunctions(db: Database.Database): void {
  const flags = { deterministic: true };
  db.function("search_fold", flags, folding("search"));
  db.function("case_fold", flags, folding("exact"));
  db.function("trigram_match", { ...flags, varargs: true }, trigramMatch);
}
