import { Dialog } from "radix-ui";
import type { ReactNode, RefObject } from "react";
import { useTranslation } from "react-i18next";
import { buttonClass, overlayClass, panelClass } from "./dialog-styles";
import { useReturnFocus } from "./return-focus";

export interface MessageDialogProps {
  open: boolean;
  onClose: () => void;
  title: string;
  message: ReactNode;
  /** Takes the focus on closing when the control that had it is gone. */
  returnFocusTo?: RefObject<HTMLElement | null>;
}

/** A plain message with a Close button. */
export function MessageDialog({
  open,
  onClose,
  title,
  message,
  returnFocusTo,
}: MessageDialogProps) {
  const { t } = useTranslation();
  const returnFocus = useReturnFocus(returnFocusTo);
  return (
    <Dialog.Root open={open} onOpenChange={(next) => (next ? undefined : onClose())}>
      <Dialog.Portal>
        <Dialog.Overlay className={overlayClass} />
        <Dialog.Content {...returnFocus} className={`${panelClass} flex flex-col gap-4`}>
          <Dialog.Title dir="auto" className="text-lg italic">
            {title}
          </Dialog.Title>
          <Dialog.Description asChild>
            <div dir="auto">{message}</div>
          </Dialog.Description>
          <div className="flex justify-end">
            <Dialog.Close className={buttonClass}>{t("button.close")}</Dialog.Close>
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
