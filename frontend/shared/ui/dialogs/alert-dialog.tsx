// One message of `showAlert`, in its own module: it brings the sanitiser, which the landing page
// does without.
import { Dialog } from "radix-ui";
import { useRef, type KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";
import { sanitizeHtml } from "../../lib/html/sanitize";
import { settleAlert, type AlertRequest } from "./alert-store";
import { buttonClass, secondaryButtonClass } from "./dialog-styles";
import { useReturnFocus } from "./return-focus";

// Besides Escape and a click outside, these keys dismiss a message.
const dismissKeys = new Set(["Backspace", " "]);

export function AlertDialog({ request }: { request: AlertRequest }) {
  const { t } = useTranslation();
  const safeButton = useRef<HTMLButtonElement>(null);
  const returnFocus = useReturnFocus();
  const dismiss = () => settleAlert(request.id, false);

  const onKeyDown = (event: KeyboardEvent) => {
    if (dismissKeys.has(event.key)) {
      event.preventDefault();
      dismiss();
    }
  };

  return (
    <Dialog.Root open onOpenChange={(open) => (open ? undefined : dismiss())}>
      <Dialog.Portal>
        <Dialog.Overlay className="animate-overlay-in fixed inset-0 z-50 bg-white/90 dark:bg-neutral-900/90" />
        <Dialog.Content
          aria-describedby={undefined}
          onKeyDown={onKeyDown}
          onCloseAutoFocus={returnFocus.onCloseAutoFocus}
          // Focus starts on the button that changes nothing.
          onOpenAutoFocus={(event) => {
            returnFocus.onOpenAutoFocus();
            event.preventDefault();
            safeButton.current?.focus();
          }}
          className="fixed top-1/2 left-1/2 z-50 flex max-h-[90vh] max-w-[90vw] -translate-x-1/2 -translate-y-1/2 flex-col gap-6 overflow-auto rounded-lg border-2 border-ocean bg-sand p-6 shadow-lg dark:border-white dark:bg-neutral-800 dark:text-white"
        >
          <Dialog.Title asChild>
            <div
              dir="auto"
              className="text-xl text-justify whitespace-pre-line"
              dangerouslySetInnerHTML={{ __html: sanitizeHtml(request.html) }}
            />
          </Dialog.Title>
          <div className="flex justify-end gap-2">
            {request.closeOnly ? (
              <button ref={safeButton} type="button" className={buttonClass} onClick={dismiss}>
                {t("button.close")}
              </button>
            ) : (
              <>
                <button
                  type="button"
                  className={buttonClass}
                  onClick={() => settleAlert(request.id, true)}
                >
                  {t("button.confirm")}
                </button>
                <button
                  ref={safeButton}
                  type="button"
                  className={secondaryButtonClass}
                  onClick={dismiss}
                >
                  {t("button.cancel")}
                </button>
              </>
            )}
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
