import { ChevronDown } from "lucide-react";
import { Popover } from "radix-ui";
import { useId, useMemo, useRef, useState, type KeyboardEvent } from "react";
import { fold } from "../../lib/text-fold/text-fold";

export interface SelectItem {
  id: number | string;
  [column: string]: unknown;
}

export interface SelectChoice {
  id: number;
  type: string;
}

export interface SearchableSelectProps {
  /** The placeholder of the trigger and of the filter box, and the list's label. */
  title: string;
  items: readonly SelectItem[];
  /** The field of each item that labels it and that the filter searches. */
  columnName: string;
  /** Passed back with the choice: "country", "city", "singer". */
  type: string;
  onChoose: (choice: SelectChoice) => void;
}

// The same English text in every interface language.
const noResults = "No results found";

function labelOf(item: SelectItem, columnName: string): string {
  const value = item[columnName];
  return value === null || value === undefined ? "" : String(value);
}

/** A chooser with a filter box, for lists too long to scroll through. */
export function SearchableSelect({
  title,
  items,
  columnName,
  type,
  onChoose,
}: SearchableSelectProps) {
  const [open, setOpen] = useState(false);
  const [filter, setFilter] = useState("");
  const [chosenId, setChosenId] = useState<number | undefined>(undefined);
  const filterBox = useRef<HTMLInputElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const labelId = useId();

  const shown = useMemo(() => {
    const needle = fold(filter);
    return items.filter((item) => fold(labelOf(item, columnName)).includes(needle));
  }, [items, columnName, filter]);

  // The trigger names the chosen item while it is still in the list (a new list clears it).
  const chosen = items.find((item) => Number(item.id) === chosenId);

  const changeOpen = (next: boolean) => {
    setOpen(next);
    if (!next) setFilter("");
  };

  const choose = (item: SelectItem) => {
    const id = Number.parseInt(String(item.id), 10);
    setChosenId(id);
    changeOpen(false);
    onChoose({ id, type });
  };

  const options = () =>
    Array.from(list.current?.querySelectorAll<HTMLElement>("[role=option]") ?? []);

  const onFilterKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Escape") return;
    // Typing belongs to the box, not to the list around it.
    event.stopPropagation();
    if (event.key === "ArrowDown") {
      event.preventDefault();
      options()[0]?.focus();
    }
  };

  const onListKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key !== "ArrowDown" && event.key !== "ArrowUp") return;
    event.preventDefault();
    const all = options();
    const at = all.indexOf(document.activeElement as HTMLElement);
    const next = event.key === "ArrowDown" ? at + 1 : at - 1;
    if (next < 0) filterBox.current?.focus();
    else all[Math.min(next, all.length - 1)]?.focus();
  };

  return (
    <Popover.Root open={open} onOpenChange={changeOpen}>
      <Popover.Trigger
        className="inline-flex w-[280px] cursor-pointer items-center justify-between gap-2 rounded-md border-2 border-ocean bg-white px-3 py-2 text-left text-sm dark:border-white dark:bg-neutral-800"
        aria-haspopup="listbox"
      >
        <span className={chosen ? "truncate" : "truncate text-gray-500 dark:text-gray-400"}>
          {chosen ? labelOf(chosen, columnName) : title}
        </span>
        <ChevronDown aria-hidden="true" size={16} className="shrink-0" />
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          aria-label={title}
          align="start"
          sideOffset={4}
          onOpenAutoFocus={(event) => {
            event.preventDefault();
            filterBox.current?.focus();
          }}
          className="z-50 w-[280px] rounded-md border-2 border-ocean bg-sand p-2 shadow-md dark:border-white dark:bg-neutral-800 dark:text-white"
        >
          <input
            ref={filterBox}
            type="text"
            dir="auto"
            value={filter}
            placeholder={title}
            aria-label={title}
            onChange={(event) => setFilter(event.target.value)}
            onKeyDown={onFilterKeyDown}
            className="mb-2 w-full rounded border border-ocean bg-white px-2 py-1 text-sm dark:bg-neutral-700"
          />
          <div
            id={labelId}
            className="px-2 py-1 text-xs font-semibold text-gray-600 dark:text-gray-300"
          >
            {title}
          </div>
          <div
            ref={list}
            role="listbox"
            aria-labelledby={labelId}
            onKeyDown={onListKeyDown}
            className="max-h-64 overflow-y-auto"
          >
            {shown.length === 0 ? (
              <p dir="auto" className="px-2 py-1 text-sm">
                {noResults}
              </p>
            ) : (
              shown.map((item) => (
                <button
                  key={String(item.id)}
                  type="button"
                  role="option"
                  dir="auto"
                  aria-selected={Number(item.id) === chosenId}
                  onClick={() => choose(item)}
                  className="block w-full cursor-pointer rounded px-2 py-1 text-start text-sm hover:bg-white/60 focus:bg-white/60 focus:outline-none dark:hover:bg-neutral-700 dark:focus:bg-neutral-700"
                >
                  {labelOf(item, columnName)}
                </button>
              ))
            )}
          </div>
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
