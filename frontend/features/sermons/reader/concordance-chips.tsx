import type { Reference } from "../queries/concordance";

export interface ConcordanceChipsProps {
  references: readonly Reference[];
  onChoose: (reference: Reference) => void;
}

const chipClass =
  "cursor-pointer rounded-full bg-blue-100 px-2 py-0.5 text-xs text-blue-700 hover:bg-blue-200 " +
  "focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none " +
  "dark:bg-blue-900 dark:text-white dark:hover:bg-blue-800 dark:focus-visible:ring-white";

/** A verse's references to other sermons, each leading to the sermon and verse it names. */
export function ConcordanceChips({ references, onChoose }: ConcordanceChipsProps) {
  return (
    <ul className="flex flex-wrap gap-2">
      {references.map((reference, i) => (
        <li key={`${i}-${reference.label}`}>
          <button type="button" className={chipClass} onClick={() => onChoose(reference)}>
            {reference.label}
          </button>
        </li>
      ))}
    </ul>
  );
}
