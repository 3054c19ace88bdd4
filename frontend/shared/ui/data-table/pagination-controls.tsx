// The parts both pagination bars share: the page-size choice, the page line and the four buttons.
import { ChevronLeft, ChevronRight, ChevronsLeft, ChevronsRight } from "lucide-react";
import { useId } from "react";
import { useTranslation } from "react-i18next";
import { PAGE_SIZES } from "./page-sizes";

export function PageSizeSelect({
  value,
  onChange,
}: {
  value: number;
  onChange: (size: number) => void;
}) {
  const { t } = useTranslation();
  const id = useId();
  const offered = (PAGE_SIZES as readonly number[]).includes(value);
  return (
    <div className="flex items-center gap-2">
      <label htmlFor={id} className="text-sm font-medium">
        {t("table.line_per_page")}
      </label>
      <select
        id={id}
        // A size that is not offered (12 on the photos screen) leaves the choice blank.
        value={offered ? String(value) : ""}
        onChange={(e) => onChange(Number(e.target.value))}
        className="h-8 w-[70px] cursor-pointer rounded-md border border-line bg-white px-1 text-sm text-black focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none dark:bg-neutral-700 dark:text-white"
      >
        {/* Blank on screen, but a screen reader still says which size is in force. */}
        {offered ? null : <option value="" disabled hidden aria-label={String(value)} />}
        {PAGE_SIZES.map((size) => (
          <option key={size} value={size}>
            {size}
          </option>
        ))}
      </select>
    </div>
  );
}

export function PageLine({ page, pages }: { page: number; pages: number }) {
  const { t } = useTranslation();
  return (
    <div className="text-sm font-medium whitespace-nowrap">
      {t("table.page")} {page} / {pages}
    </div>
  );
}

export interface PageButtonsProps {
  onFirst: () => void;
  onPrevious: () => void;
  onNext: () => void;
  onLast: () => void;
  firstDisabled: boolean;
  previousDisabled: boolean;
  nextDisabled: boolean;
  lastDisabled: boolean;
}

// Without its display: the first and last buttons' own classes decide whether they are shown.
const buttonClass =
  "size-8 cursor-pointer items-center justify-center rounded-md border border-line bg-white text-accent hover:bg-sand focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none disabled:cursor-default disabled:opacity-50 dark:bg-neutral-700";

export function PageButtons(props: PageButtonsProps) {
  const { t } = useTranslation();
  // The first and last page buttons only fit in windows of 1024 px and more.
  const buttons = [
    ["1ère page", ChevronsLeft, props.onFirst, props.firstDisabled, "hidden lg:inline-flex"],
    [t("table.previous"), ChevronLeft, props.onPrevious, props.previousDisabled, "inline-flex"],
    [t("table.next"), ChevronRight, props.onNext, props.nextDisabled, "inline-flex"],
    ["Dernière page", ChevronsRight, props.onLast, props.lastDisabled, "hidden lg:inline-flex"],
  ] as const;
  return (
    <div className="flex items-center gap-2">
      {buttons.map(([label, Icon, onClick, disabled, shown]) => (
        <button
          key={label}
          type="button"
          onClick={onClick}
          disabled={disabled}
          className={`${buttonClass} ${shown}`}
        >
          <span className="sr-only">{label}</span>
          <Icon aria-hidden="true" size={16} />
        </button>
      ))}
    </div>
  );
}
