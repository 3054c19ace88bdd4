import { Eye, MailOpen, Trash2 } from "lucide-react";
import { useMemo, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { SafeHtml } from "../../shared/lib/html/safe-html";
import { plainText } from "../../shared/lib/html/plain-text";
import {
  contentOf,
  formatNotificationDate,
} from "../../shared/lib/notifications/notification-list";
import { previewHtml } from "../../shared/lib/notifications/notification-preview";
import {
  isDeleted,
  isUnread,
  type StoredNotification,
} from "../../shared/lib/notifications/notification-store";

interface NotificationItemProps {
  record: StoredNotification;
  busy: boolean;
  onSee: (record: StoredNotification) => void;
  onMarkRead: (record: StoredNotification) => void;
  onDelete: (record: StoredNotification) => void;
}

const iconButtonClass =
  "cursor-pointer rounded p-1 text-ocean hover:bg-white/60 disabled:cursor-default disabled:opacity-50 dark:text-white dark:hover:bg-neutral-700";

/** One notification in the panel: its first words, its date and what can be done with it. */
export function NotificationItem({
  record,
  busy,
  onSee,
  onMarkRead,
  onDelete,
}: NotificationItemProps) {
  const { t } = useTranslation();
  const content = contentOf(record) ?? "";
  const preview = useMemo(() => previewHtml(content), [content]);
  const fullText = useMemo(() => plainText(content), [content]);
  const unread = isUnread(record);

  const tool = (label: string, onClick: () => void, icon: ReactNode) => (
    <button
      type="button"
      aria-label={label}
      title={label}
      disabled={busy}
      onClick={onClick}
      className={iconButtonClass}
    >
      {icon}
    </button>
  );

  return (
    <li
      dir="auto"
      data-testid="notification-row"
      data-unread={unread ? "true" : undefined}
      className="flex flex-col gap-1 border-b border-ocean/30 py-2 last:border-b-0 dark:border-white/30"
    >
      <SafeHtml
        html={preview}
        title={fullText}
        className={`notification-preview break-words ${unread ? "font-bold" : "font-normal"}`}
      />
      <div className="flex items-center justify-between gap-2 text-xs">
        <time dateTime={typeof record.updated_at === "string" ? record.updated_at : undefined}>
          {formatNotificationDate(record.updated_at)}
        </time>
        <span className="flex items-center gap-1">
          {tool(t("notification.see"), () => onSee(record), <Eye aria-hidden="true" size={16} />)}
          {unread
            ? tool(
                t("notification.make_as_read"),
                () => onMarkRead(record),
                <MailOpen aria-hidden="true" size={16} />,
              )
            : null}
          {isDeleted(record)
            ? null
            : tool(
                t("notification.deleted"),
                () => onDelete(record),
                <Trash2 aria-hidden="true" size={16} className="text-red-600" />,
              )}
        </span>
      </div>
    </li>
  );
}
