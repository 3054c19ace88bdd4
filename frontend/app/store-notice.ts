import i18next from "i18next";
import { tellStoreNotice } from "../shared/lib/user-store/store-notice";
import { showAlert } from "../shared/ui/dialogs/alert-store";

/** Once the user's texts are there, tells in the alert dialog that the user store was moved aside. */
export function alertStoreNotice(texts: Promise<unknown>): void {
  void texts.then(() =>
    tellStoreNotice(
      (text) => void showAlert(text),
      (key, options) => i18next.t(key, options),
    ),
  );
}
