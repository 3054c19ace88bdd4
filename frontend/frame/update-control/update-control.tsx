import { RefreshCw, RotateCw, TriangleAlert } from "lucide-react";
import { Popover } from "radix-ui";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { barValue } from "../../shared/lib/update/update-progress";
import { releaseDate } from "../../shared/lib/update/release-date";
import { useAppUpdate } from "../../shared/lib/update/use-app-update";
import { showAlert } from "../../shared/ui/dialogs/alert-store";

const PRODUCT_LINE = "Zevozad Tolmar v";

/** The header's update button and drop-down; shown only while an update is available. */
export function UpdateControl() {
  const { t, i18n } = useTranslation();
  const { update, progress, updateStatus, failure, checkForUpdate, installUpdate } = useAppUpdate();
  const [open, setOpen] = useState(false);
  const [confirming, setConfirming] = useState(false);

  if (!update?.version) return null;

  const askToInstall = () => {
    // The update shown now is the one installed, even if a check running meanwhile finds another.
    const shown = update;
    setConfirming(true);
    void showAlert(t("button.confirm_action"), false, () => installUpdate(shown)).finally(() =>
      setConfirming(false),
    );
    void checkForUpdate();
  };
  // The question and then the installation stay in front of the user: the drop-down keeps the
  // progress in view until the install is done or failed.
  const holdOpen = confirming || updateStatus === "downloading" || updateStatus === "finished";
  const date = releaseDate(update.date, i18n.language);

  return (
    <Popover.Root open={open} onOpenChange={setOpen}>
      <Popover.Trigger asChild>
        <button
          type="button"
          aria-label={`${PRODUCT_LINE}${update.version}`}
          onClick={(event) => {
            event.stopPropagation();
            void checkForUpdate();
          }}
          className="relative flex size-8 cursor-pointer items-center justify-center rounded-full border border-gray-300 bg-white text-ocean"
        >
          <RotateCw aria-hidden="true" size={16} />
          <span className="absolute -top-1 -right-1 flex size-4 items-center justify-center rounded-full bg-red-600 text-[10px] text-white">
            1
          </span>
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          aria-label={`${PRODUCT_LINE}${update.version}`}
          align="end"
          sideOffset={4}
          className="z-50 max-h-[500px] w-72 overflow-y-auto rounded-2xl bg-sand p-4 shadow-lg dark:bg-neutral-800 dark:text-white"
          onInteractOutside={(event) => {
            if (holdOpen) event.preventDefault();
          }}
        >
          <div className="flex flex-col gap-2">
            <p className="text-lg">
              {PRODUCT_LINE}
              {update.version}
            </p>
            {date ? <p className="text-sm">{t("update.released_on", { date })}</p> : null}
            {update.body ? (
              <p dir="auto" className="text-sm whitespace-pre-line">
                {update.body}
              </p>
            ) : null}
            {updateStatus === "downloading" ? <UpdateBar progress={progress} /> : null}
            {updateStatus === "idle" || failure === "install" ? (
              <button
                type="button"
                aria-label={t("button.confirm_action")}
                onClick={askToInstall}
                className="cursor-pointer self-start text-red-600"
              >
                <RefreshCw aria-hidden="true" size={20} />
              </button>
            ) : null}
            {failure ? (
              // An icon rather than an emoji: without an emoji font the emoji is an empty box.
              <p role="alert" className="flex items-start gap-1 text-red-600" dir="auto">
                <TriangleAlert aria-hidden="true" size={16} className="mt-0.5 shrink-0" />
                <span>
                  {t(failure === "check" ? "update.check_failed" : "update.install_failed")}
                </span>
              </p>
            ) : null}
          </div>
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}

/** A size the service did not announce gives a moving bar instead of a figure. */
function UpdateBar({ progress }: { progress: number | null }) {
  if (progress === null) {
    return (
      <div
        role="progressbar"
        aria-valuemin={0}
        aria-valuemax={100}
        className="h-3 w-full animate-pulse overflow-hidden rounded-[6px] bg-ocean/60"
      />
    );
  }
  const value = barValue(progress);
  return (
    <div
      role="progressbar"
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={value}
      className="h-3 w-full overflow-hidden rounded-[6px] bg-gray-300"
    >
      <div className="h-full bg-ocean" style={{ width: `${value}%` }} />
    </div>
  );
}
