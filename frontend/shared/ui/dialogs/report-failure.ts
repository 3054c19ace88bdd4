// Short operations without a dialog of their own (a PDF export) tell their failure in a message.
import { failureReason } from "../../lib/failures/failure-reason";
import { type FailedOperation, failureText } from "../../lib/failures/failure-text";
import { translate } from "../../lib/i18n/i18n";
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
    void showAlert(failureText(translate, what, failureReason(error)));
  }
}
