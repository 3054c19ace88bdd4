import { Dialog } from "radix-ui";
import { useTranslation } from "react-i18next";
import { buttonClass, overlayClass, panelClass } from "../dialogs/dialog-styles";

const closeClass =
  "inline-flex cursor-pointer items-center justify-center rounded-md bg-red-600 px-4 py-2 text-sm font-medium text-white hover:opacity-90 focus-visible:ring-2 focus-visible:ring-red-600 focus-visible:ring-offset-2 focus-visible:outline-none";

/** The "See more" button of a card and the dialog that shows the whole description. */
export function DescriptionDialog({ description }: { description: string }) {
  const { t } = useTranslation();
  return (
    <Dialog.Root>
      <Dialog.Trigger className={`${buttonClass} self-start`}>
        {t("button.see_more")}
      </Dialog.Trigger>
      <Dialog.Portal>
        <Dialog.Overlay className={overlayClass} />
        <Dialog.Content
          aria-describedby={undefined}
          className={`${panelClass} flex flex-col gap-4`}
        >
          <Dialog.Title dir="auto" className="text-lg font-semibold">
            {description}
          </Dialog.Title>
          <div className="flex justify-end">
            <Dialog.Close className={closeClass}>{t("button.close")}</Dialog.Close>
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
