import { ChevronsUpDown, Mail, Navigation } from "lucide-react";
import { DropdownMenu } from "radix-ui";
import { useTranslation } from "react-i18next";
import { openLink } from "../../../shared/lib/bridge/open-link";
import { useSidebar } from "../../sidebar/sidebar-provider";
import { settings } from "../../../shared/lib/settings/app-settings";
import { siteNameOf } from "../../header/site-name";
import { UserAvatar } from "./user-avatar";

const itemClass =
  "flex cursor-pointer items-center gap-2 rounded-sm px-2 py-1.5 text-sm outline-none select-none data-[highlighted]:bg-white/70 dark:data-[highlighted]:bg-neutral-700";

/** The rail's bottom block: who publishes the application, and how to reach them. */
export function UserMenu({ labelsShown }: { labelsShown: boolean }) {
  const { t } = useTranslation();
  const { isNarrow } = useSidebar();
  const { website, contactEmail } = settings();
  const siteName = siteNameOf(website);
  const title = t("home.title");

  const identity = (
    <>
      <UserAvatar />
      <span className="flex min-w-0 flex-1 flex-col text-left leading-tight">
        <span className="truncate text-sm font-semibold">{title}</span>
        <span className="truncate text-xs">{siteName}</span>
      </span>
    </>
  );

  return (
    <DropdownMenu.Root>
      <DropdownMenu.Trigger
        aria-label={labelsShown ? undefined : `${title} ${siteName}`}
        className="flex w-full cursor-pointer items-center gap-2 rounded-md p-1 text-ink hover:bg-white/60 focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none data-[state=open]:bg-white/60 dark:hover:bg-neutral-700 dark:data-[state=open]:bg-neutral-700"
      >
        {labelsShown ? (
          <>
            {identity}
            <ChevronsUpDown aria-hidden="true" size={16} className="ml-auto shrink-0" />
          </>
        ) : (
          <UserAvatar />
        )}
      </DropdownMenu.Trigger>
      <DropdownMenu.Portal>
        <DropdownMenu.Content
          side={isNarrow ? "bottom" : "right"}
          align="end"
          sideOffset={4}
          className="z-50 min-w-56 rounded-lg border border-line bg-panel p-1 text-ink shadow-lg"
        >
          <DropdownMenu.Item className={itemClass} onSelect={() => void openLink(website)}>
            {identity}
          </DropdownMenu.Item>
          <DropdownMenu.Separator className="my-1 h-px bg-line/40" />
          <DropdownMenu.Item
            className={itemClass}
            onSelect={() => void openLink(`mailto:${contactEmail}`)}
          >
            <Mail aria-hidden="true" size={16} className="text-accent" />
            {contactEmail}
          </DropdownMenu.Item>
          <DropdownMenu.Separator className="my-1 h-px bg-line/40" />
          <DropdownMenu.Item className={itemClass} onSelect={() => void openLink(website)}>
            <Navigation aria-hidden="true" size={16} className="text-accent" />
            {siteName}
          </DropdownMenu.Item>
        </DropdownMenu.Content>
      </DropdownMenu.Portal>
    </DropdownMenu.Root>
  );
}
