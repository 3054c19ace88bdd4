import { useLanguage } from "../../../shared/lib/i18n/language-context";
import { PreviewedChip } from "../preview/previewed-chip";
import type { Reference } from "../queries/concordance";

export interface ConcordanceChipsProps {
  references: readonly Reference[];
  onChoose: (reference: Reference) => void;
  /** Where the targets are looked up; the reader's language when absent. */
  locale?: string;
  /** The reader's search and its highlight, kept in the previews. */
  search: string;
  markClass: string;
}

const chipClass =
  "cursor-pointer rounded-full bg-blue-100 px-2 py-0.5 text-xs text-blue-700 hover:bg-blue-200 " +
  "focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none " +
  "dark:bg-blue-900 dark:text-white dark:hover:bg-blue-800 dark:focus-visible:ring-white";

/** A verse's references to other sermons, each leading to the sermon and verse it names. */
export function ConcordanceChips({
  references,
  onChoose,
  locale,
  search,
  markClass,
}: ConcordanceChipsProps) {
  const { lng } = useLanguage();
  return (
    <ul className="flex flex-wrap gap-2">
      {references.map((reference, i) => (
        <PreviewedChip
          key={`${i}-${reference.label}`}
          reference={reference}
          locale={locale ?? lng}
          search={search}
          markClass={markClass}
          chipClass={chipClass}
          onChoose={onChoose}
        />
      ))}
    </ul>
  );
}
