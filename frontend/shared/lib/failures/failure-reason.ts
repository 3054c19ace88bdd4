// Why a long operation failed, in the few kinds a reader can act on. The host's and the network's
// own texts are matched here and go to the log; the screen only ever shows the kind's catalogue text.

export type FailureReason = "no_space" | "no_connection" | "bad_answer" | "bad_name" | "unknown";

// Tried in order: a full disk can also cut a transfer short, and its text says so first.
const PATTERNS: [FailureReason, RegExp][] = [
  ["no_space", /no space left|ENOSPC|disk quota|quota exceeded/i],
  ["bad_name", /file name too long|ENAMETOOLONG|invalid (file )?name|illegal byte sequence/i],
  [
    "no_connection",
    /no data received|couldn't connect|could not connect|failed to connect|couldn't resolve|could not resolve|connection refused|connection reset|transfer closed|timed? ?out|recv failure|empty reply|network|failed to fetch$|fetch failed|load failed|offline/i,
  ],
  [
    "bad_answer",
    /upstream error|HTTP error|signed url|failed to fetch file|not a database|no table|no column|not UTF-8|no sermon|content-length|malformed|integrity|JSON/i,
  ],
];

function messageOf(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (typeof error === "string") return error;
  return "";
}

export function failureReason(error: unknown): FailureReason {
  const message = messageOf(error);
  for (const [reason, pattern] of PATTERNS) if (pattern.test(message)) return reason;
  return "unknown";
}

/** Trying again cannot mend a name the disk refuses; every other kind may heal. */
export function canRetry(reason: FailureReason): boolean {
  return reason !== "bad_name";
}

/** The outcome of a long operation: every one ends in one of these. */
export type Outcome =
  { state: "done" } | { state: "cancelled" } | { state: "failed"; reason: FailureReason };

export function failedWith(error: unknown): Outcome {
  return { state: "failed", reason: failureReason(error) };
}
