// Short operations without a dialog of their own (a PDF export) tell their failure in a message.
import { failureReason } from "../../lib/failures/failure-reason";
import { type FailedOperation, failureText } from "../../lib/failures/failure-text";
// The shared i18next instance itself, not the i18n module: that one gathers the catalogues through
// the bundler, and the PDF exports also run under plain Node (the end-to-end PDF checks).
import i18next from "i18next";
import { showAlert } from "./alert-store";

/** Runs `run`; a failure is logged with its own text and told in the catalogue's. */
export async function reportingFailure(
  what: FailedOperation,
  run: () => Promise<unknown>,
): Promise<void> {
  try {
    await run();
  } catch (error) {
    console.error(`${what} failed:`, error);
    void showAlert(failureText((key) => i18next.t(key), what, failureReason(error)));
  }
}
