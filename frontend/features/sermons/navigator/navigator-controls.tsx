// The navigator's header: text size and order, the sermon and verse numbers, the filter box.
import { ArrowDown01, ArrowDown10 } from "lucide-react";
import { Switch } from "radix-ui";
import { useId } from "react";
import { useTranslation } from "react-i18next";
import type { SortDirection } from "../../../shared/lib/data/pagination";

const MIN_FONT_SIZE = 16;
const MAX_FONT_SIZE = 60;

const fieldClass =
  "rounded-md border border-line bg-white px-2 py-1 text-sm text-black placeholder:text-gray-500 focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none dark:bg-neutral-700 dark:text-white dark:placeholder:text-gray-300";

export interface NavigatorControlsProps {
  fontSize: number;
  onFontSize: (size: number) => void;
  order: SortDirection;
  onToggleOrder: () => void;
  sermonNumber: string;
  onSermonNumber: (text: string) => void;
  verseNumber: string;
  onVerseNumber: (text: string) => void;
  filter: string;
  onFilter: (text: string) => void;
}

export function NavigatorControls(props: NavigatorControlsProps) {
  const { t } = useTranslation();
  const id = useId();
  const OrderIcon = props.order === "ASC" ? ArrowDown01 : ArrowDown10;
  return (
    <div className="flex flex-col gap-3 border-b border-line p-3">
      <div className="flex items-center justify-between gap-3">
        <label htmlFor={`${id}-size`} className="flex min-w-0 flex-1 flex-col gap-1 text-sm">
          <span>
            {t("text.font_size")} <span aria-hidden="true">({props.fontSize})</span>
          </span>
          <input
            id={`${id}-size`}
            type="range"
            min={MIN_FONT_SIZE}
            max={MAX_FONT_SIZE}
            step={1}
            value={props.fontSize}
            onChange={(e) => props.onFontSize(Number(e.target.value))}
            className="w-full cursor-pointer accent-[var(--accent)] focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none"
          />
        </label>
        <div className="flex items-center gap-2">
          <OrderIcon
            aria-hidden="true"
            data-order={props.order}
            size={20}
            className="text-accent"
          />
          <Switch.Root
            checked={props.order === "ASC"}
            onCheckedChange={props.onToggleOrder}
            aria-label={t("button.sort_asc")}
            className="relative h-6 w-11 cursor-pointer rounded-full bg-gray-400 transition-colors focus-visible:ring-2 focus-visible:ring-accent focus-visible:ring-offset-2 focus-visible:outline-none data-[state=checked]:bg-ocean"
          >
            <Switch.Thumb className="block size-5 translate-x-0.5 rounded-full bg-white shadow transition-transform data-[state=checked]:translate-x-[22px]" />
          </Switch.Root>
        </div>
      </div>
      <div className="flex flex-wrap items-center gap-x-3 gap-y-2 text-sm">
        <NumberField
          label={t("home.sermon_num")}
          placeholder="N° Sermon"
          value={props.sermonNumber}
          onChange={props.onSermonNumber}
        />
        <NumberField
          label={t("home.verset_num")}
          placeholder="N° Verse"
          value={props.verseNumber}
          onChange={props.onVerseNumber}
        />
      </div>
      <input
        type="search"
        dir="auto"
        aria-label={t("button.search")}
        placeholder={t("button.search")}
        value={props.filter}
        onChange={(e) => props.onFilter(e.target.value)}
        className={`${fieldClass} w-full`}
      />
    </div>
  );
}

interface NumberFieldProps {
  label: string;
  placeholder: string;
  value: string;
  onChange: (text: string) => void;
}

// Five characters wide; any text is accepted, as the reader reports what does not exist.
function NumberField({ label, placeholder, value, onChange }: NumberFieldProps) {
  return (
    <label className="flex items-center gap-1">
      <span>{label}:</span>
      <input
        type="text"
        inputMode="numeric"
        size={5}
        placeholder={placeholder}
        value={value}
        onChange={(e) => onChange(e.target.value)}
        className={`${fieldClass} w-[7ch]`}
      />
    </label>
  );
}
