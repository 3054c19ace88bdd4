// The verse search's switch between folded accents and marks (the default) and their exact form.
import { Switch } from "radix-ui";
import { useId } from "react";
import { useTranslation } from "react-i18next";

export interface ExactAccentsSwitchProps {
  exact: boolean;
  onExactChange: (exact: boolean) => void;
}

export function ExactAccentsSwitch({ exact, onExactChange }: ExactAccentsSwitchProps) {
  const { t } = useTranslation();
  const id = useId();
  return (
    <div className="flex items-center gap-2 px-3 text-sm">
      <Switch.Root
        id={id}
        checked={exact}
        onCheckedChange={onExactChange}
        className="relative h-6 w-11 shrink-0 cursor-pointer rounded-full bg-gray-400 transition-colors focus-visible:ring-2 focus-visible:ring-accent focus-visible:ring-offset-2 focus-visible:outline-none data-[state=checked]:bg-ocean"
      >
        <Switch.Thumb className="block size-5 translate-x-0.5 rounded-full bg-white shadow transition-transform data-[state=checked]:translate-x-[22px] rtl:data-[state=checked]:-translate-x-[22px]" />
      </Switch.Root>
      <label htmlFor={id} className="cursor-pointer">
        {t("search.exact_accents")}
      </label>
    </div>
  );
}
