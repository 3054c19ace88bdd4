import { ArrowDown, ArrowUp, ArrowUpDown } from "lucide-react";
import type { SortState } from "./data-table";

/** A column head that sorts its column: ascending first, then descending, and so on. */
export function SortToggle({ label, sort }: { label: string; sort: SortState }) {
  const Icon = sort.sorted === "asc" ? ArrowUp : sort.sorted === "desc" ? ArrowDown : ArrowUpDown;
  return (
    <button
      type="button"
      onClick={sort.toggle}
      className="-ml-2 inline-flex cursor-pointer items-center gap-2 rounded-md px-2 py-1 font-medium hover:bg-white/50 focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none dark:hover:bg-neutral-700"
    >
      {label}
      <Icon aria-hidden="true" size={14} />
    </button>
  );
}
