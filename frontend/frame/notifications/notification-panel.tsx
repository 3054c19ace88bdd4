import { Tabs } from "radix-ui";
import { useRef } from "react";
import { useTranslation } from "react-i18next";
import {
  notificationTabs,
  tabRows,
  type NotificationTab,
} from "../../shared/lib/notifications/notification-list";
import type { StoredNotification } from "../../shared/lib/notifications/notification-store";
import { useRovingFocus } from "../../shared/lib/keyboard/roving-focus";
import { NotificationItem } from "./notification-item";
import { scrollingListClass } from "../../shared/ui/scrolling-list";

export interface NotificationPanelProps {
  base: readonly StoredNotification[];
  unread: number;
  undeleted: number;
  tab: NotificationTab;
  onTabChange: (tab: NotificationTab) => void;
  search: string;
  /** The search text as it stood 300 ms after the last keystroke. */
  settledSearch: string;
  onSearchChange: (text: string) => void;
  busy: boolean;
  onSee: (record: StoredNotification) => void;
  onMarkRead: (record: StoredNotification) => void;
  onDelete: (record: StoredNotification) => void;
  onReadAll: () => void;
  onDeleteAll: () => void;
}

const tabKeys: Record<NotificationTab, string> = {
  all: "notification.all",
  unread: "notification.unread",
  deleted: "notification.deleted",
};

const capitalised = (text: string) => text.charAt(0).toLocaleUpperCase() + text.slice(1);

const footerButtonClass =
  "flex-1 cursor-pointer rounded-md bg-ocean px-3 py-1.5 text-sm text-white hover:opacity-90 disabled:cursor-default disabled:opacity-50";

/** The inside of the panel: tabs, search box, the rows of the chosen tab and the footer. */
export function NotificationPanel(props: NotificationPanelProps) {
  const { t } = useTranslation();
  const rows = tabRows(props.base, props.tab, props.settledSearch);
  // The notifications are one Tab stop, with the arrow keys inside.
  const root = useRef<HTMLDivElement>(null);
  useRovingFocus(root, { rows: "li" });

  return (
    <Tabs.Root
      ref={root}
      value={props.tab}
      onValueChange={(value) => props.onTabChange(value as NotificationTab)}
      className="flex flex-col gap-2"
      aria-busy={props.busy}
    >
      <Tabs.List className="flex gap-1 border-b border-ocean dark:border-white">
        {notificationTabs.map((tab) => (
          <Tabs.Trigger
            key={tab}
            value={tab}
            className="relative flex cursor-pointer items-center gap-1 rounded-t px-3 py-1 text-sm data-[state=active]:bg-ocean data-[state=active]:text-white"
          >
            {capitalised(t(tabKeys[tab]))}
            {tab === "unread" && props.unread > 0 ? (
              <span
                data-testid="unread-tab-badge"
                className="rounded-full bg-red-600 px-1.5 text-[10px] leading-4 text-white"
              >
                {props.unread}
              </span>
            ) : null}
          </Tabs.Trigger>
        ))}
      </Tabs.List>
      <input
        type="search"
        dir="auto"
        value={props.search}
        placeholder={t("button.search")}
        aria-label={t("button.search")}
        disabled={props.busy}
        onChange={(event) => props.onSearchChange(event.target.value)}
        onKeyDown={(event) => event.stopPropagation()}
        className="w-full rounded border border-ocean bg-white px-2 py-1 disabled:opacity-50 dark:bg-neutral-700"
      />
      <Tabs.Content value={props.tab} className="focus-visible:outline-none">
        {rows.length > 0 ? (
          <ul className={`max-h-[400px] ${scrollingListClass}`}>
            {rows.map((record) => (
              <NotificationItem
                key={String(record.id)}
                record={record}
                busy={props.busy}
                onSee={props.onSee}
                onMarkRead={props.onMarkRead}
                onDelete={props.onDelete}
              />
            ))}
          </ul>
        ) : (
          <p dir="auto" className="py-4 text-center text-sm">
            {t("notification.no_notification")}
          </p>
        )}
      </Tabs.Content>
      <div className="flex gap-2">
        <button
          type="button"
          className={footerButtonClass}
          disabled={props.busy || props.unread === 0}
          onClick={props.onReadAll}
        >
          {t("notification.read_all")}
        </button>
        <button
          type="button"
          className={footerButtonClass}
          disabled={props.busy || props.undeleted === 0}
          onClick={props.onDeleteAll}
        >
          {t("notification.delete_all")}
        </button>
      </div>
    </Tabs.Root>
  );
}
