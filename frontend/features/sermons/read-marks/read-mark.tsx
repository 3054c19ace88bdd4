// The quiet marks of a sermon read to its end and of its recording heard to its end, with the
// button that clears both.
import { BookCheck, Headphones, type LucideIcon } from "lucide-react";
import { useTranslation } from "react-i18next";

export interface ReadMarkProps {
  read: boolean;
  heard: boolean;
  /** Names the sermon for the button's screen-reader name: "Tl.12". */
  sermonLabel: string;
  onUnread: () => void;
}

function Mark({ label, Icon }: { label: string; Icon: LucideIcon }) {
  return (
    <span
      role="img"
      aria-label={label}
      title={label}
      className="inline-flex items-center text-neutral-600 dark:text-neutral-400"
    >
      <Icon aria-hidden size={14} />
    </span>
  );
}

export function ReadMark({ read, heard, sermonLabel, onUnread }: ReadMarkProps) {
  const { t } = useTranslation();
  if (!read && !heard) return null;
  return (
    <div className="flex items-center gap-2 text-xs" data-read-marks="">
      {read ? <Mark label={t("reading.read")} Icon={BookCheck} /> : null}
      {heard ? <Mark label={t("reading.heard")} Icon={Headphones} /> : null}
      <button
        type="button"
        onClick={onUnread}
        aria-label={`${t("reading.mark_unread")}, ${sermonLabel}`}
        className="cursor-pointer rounded-sm text-neutral-700 underline-offset-2 hover:underline focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none dark:text-neutral-300"
      >
        {t("reading.mark_unread")}
      </button>
    </div>
  );
}
