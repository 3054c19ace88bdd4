// The reader band's choice of a second language, shown beside the first in the parallel view:
// a menu of the installed languages (the reader's own left out) and "one language".
import { Columns2 } from "lucide-react";
import { DropdownMenu } from "radix-ui";
import { useTranslation } from "react-i18next";
import type { ColumnLanguage } from "./column-language";

export interface SecondLanguageSwitchProps {
  offered: readonly ColumnLanguage[];
  second: ColumnLanguage | null;
  onChoose: (locale: string | null) => void;
}

const NONE = "";

const triggerClass =
  "inline-flex cursor-pointer items-center gap-1 rounded-md p-1 text-sm text-ocean hover:bg-white/60 " +
  "focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none " +
  "dark:text-white dark:hover:bg-neutral-700 dark:focus-visible:ring-white";

const itemClass =
  "cursor-pointer rounded px-3 py-1 text-sm outline-none data-[highlighted]:bg-blue-100 " +
  "data-[state=checked]:font-bold dark:data-[highlighted]:bg-neutral-700";

export function SecondLanguageSwitch({ offered, second, onChoose }: SecondLanguageSwitchProps) {
  const { t } = useTranslation();
  if (offered.length === 0) return null;
  const label = t("parallel.second_language");
  return (
    <DropdownMenu.Root modal={false}>
      <DropdownMenu.Trigger
        className={triggerClass}
        aria-label={label}
        title={label}
        data-second-language={second?.locale ?? NONE}
      >
        <Columns2 aria-hidden size={20} />
        {second ? <span lang={second.tag}>{second.name}</span> : null}
      </DropdownMenu.Trigger>
      <DropdownMenu.Portal>
        <DropdownMenu.Content
          align="end"
          sideOffset={4}
          aria-label={label}
          className="z-50 flex min-w-40 flex-col rounded-md border border-line bg-white p-1 text-ink shadow-lg dark:bg-neutral-800 dark:text-white"
        >
          <DropdownMenu.RadioGroup
            value={second?.locale ?? NONE}
            onValueChange={(value) => onChoose(value === NONE ? null : value)}
          >
            <DropdownMenu.RadioItem value={NONE} className={itemClass}>
              {t("parallel.single_language")}
            </DropdownMenu.RadioItem>
            {offered.map((language) => (
              <DropdownMenu.RadioItem
                key={language.locale}
                value={language.locale}
                lang={language.tag}
                className={itemClass}
              >
                {language.name}
              </DropdownMenu.RadioItem>
            ))}
          </DropdownMenu.RadioGroup>
        </DropdownMenu.Content>
      </DropdownMenu.Portal>
    </DropdownMenu.Root>
  );
}
