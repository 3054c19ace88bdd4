// Which failed queries are worth trying again: only those a moment can cure. Bad input, a
// missing record or a row that fails its checks fail the same way every time.

// Texts of failures that come and go: the network (the web view's fetch, the host's transfers,
// the service answering 408, 429 or 5xx) and a database another writer holds for a moment.
const PASSING = [
  /failed to fetch|load failed|network|connection|could(n't| not) (connect|resolve)/i,
  /timed? ?out|transfer closed|stalled/i,
  /HTTP (error|status) (408|429|5\d\d)\b/i,
  /database is locked|database locked|SQLITE_BUSY/i,
];

// Checked first: these texts quote what was asked for, which may hold any word.
const LASTING = [/^Model not found/, /^Invalid /];

/** Whether trying `error`'s query again can give another answer. */
export function mayHeal(error: unknown): boolean {
  if (error instanceof TypeError) return true; // how fetch reports an unreachable address
  const message = error instanceof Error ? error.message : typeof error === "string" ? error : "";
  if (LASTING.some((pattern) => pattern.test(message))) return false;
  return PASSING.some((pattern) => pattern.test(message));
}
