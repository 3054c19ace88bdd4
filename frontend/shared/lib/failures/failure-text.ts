// A failure as the screen says it: what failed, then why, both from the catalogues. The error's
// own text is for the log only.
import type { FailureReason } from "./failure-reason";

export type FailedOperation = "audio" | "language" | "pdf" | "track";

export function failureText(
  t: (key: string) => string,
  what: FailedOperation,
  reason: FailureReason,
): string {
  return `${t(`failure.${what}`)} ${t(`failure.${reason}`)}`;
}
