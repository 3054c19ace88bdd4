import { Bell } from "lucide-react";
import { Popover } from "radix-ui";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { openLink } from "../../shared/lib/bridge/open-link";
import { useDebouncedValue } from "../../shared/lib/hooks/use-debounced-value";
import { useLanguage } from "../../shared/lib/i18n/language-context";
import {
  badgeText,
  baseList,
  contentOf,
  undeletedCount,
  unreadCount,
  type NotificationTab,
} from "../../shared/lib/notifications/notification-list";
import {
  markAllDeleted,
  markAllRead,
  markDeleted,
  markRead,
  type StoredNotification,
} from "../../shared/lib/notifications/notification-store";
import { useStoredNotifications } from "../../shared/lib/notifications/use-stored-notifications";
import { showAlert } from "../../shared/ui/dialogs/alert-store";
import { NotificationPanel } from "./notification-panel";

const SEARCH_DELAY_MS = 300;

/**
 * The header's bell with the unread count, and the panel it opens. The tab and the search text
 * stay while the header exists; "all" is chosen when it first shows.
 */
export function NotificationBell({ className }: { className: string }) {
  const { t } = useTranslation();
  const { webTranslation } = useLanguage();
  const stored = useStoredNotifications();
  const [open, setOpen] = useState(false);
  const [tab, setTab] = useState<NotificationTab>("all");
  const [search, setSearch] = useState("");
  const settledSearch = useDebouncedValue(search, SEARCH_DELAY_MS);
  const [busy, setBusy] = useState(false);

  const base = baseList(stored, webTranslation);
  const unread = unreadCount(base);

  const see = (record: StoredNotification) => {
    setOpen(false);
    markRead(record.id);
    const url = typeof record.url === "string" && record.url !== "" ? record.url : null;
    void showAlert(contentOf(record) ?? "", url === null, url ? () => openLink(url) : undefined);
  };

  const confirm = (action: () => unknown) => {
    setOpen(false);
    void showAlert(t("button.confirm_action"), false, action);
  };

  const markEveryone = (mark: () => unknown, failure: string) => () =>
    confirm(async () => {
      setBusy(true);
      try {
        await mark();
      } catch (error) {
        console.error(failure, error);
      } finally {
        setBusy(false);
      }
    });

  return (
    <Popover.Root open={open} onOpenChange={setOpen}>
      <Popover.Trigger asChild>
        <button
          type="button"
          aria-label={`${t("notification.notifications")} (${unread} ${t("notification.unread")})`}
          className={className}
        >
          <Bell aria-hidden="true" size={16} />
          {unread > 0 ? (
            <span
              data-testid="notification-badge"
              className="absolute -top-1.5 -right-1.5 flex h-4 min-w-4 items-center justify-center rounded-full bg-red-600 px-1 text-[10px] leading-none text-white"
            >
              {badgeText(unread)}
            </span>
          ) : null}
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          align="end"
          sideOffset={4}
          aria-label={t("notification.notifications")}
          className="z-50 w-[24rem] max-w-[calc(100vw-1rem)] rounded-md bg-sand p-3 text-ink shadow-lg dark:bg-neutral-800 dark:text-white"
        >
          <NotificationPanel
            base={base}
            unread={unread}
            undeleted={undeletedCount(base)}
            tab={tab}
            onTabChange={setTab}
            search={search}
            settledSearch={settledSearch}
            onSearchChange={setSearch}
            busy={busy}
            onSee={see}
            onMarkRead={(record) => confirm(() => markRead(record.id))}
            onDelete={(record) => confirm(() => markDeleted(record.id))}
            onReadAll={markEveryone(markAllRead, "Erreur lors du marquage des notifications:")}
            onDeleteAll={markEveryone(markAllDeleted, "Erreur lors de la suppression:")}
          />
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
