// The small card beside a chip: the target's title and verses, or why there is nothing to open.
import { useTranslation } from "react-i18next";
import type { Reference } from "../queries/concordance";
import type { PreviewState } from "./preview-state";

export interface PreviewCardProps {
  id: string;
  reference: Reference;
  state: PreviewState;
  onOpen: () => void;
}

const cardClass =
  "absolute start-0 top-full z-40 mt-1 flex w-80 max-w-[80vw] flex-col gap-2 rounded-md border " +
  "border-line bg-white p-3 text-sm text-ink shadow-lg dark:bg-neutral-800 dark:text-white";

const openClass =
  "cursor-pointer self-end rounded-md bg-blue-600 px-3 py-1 text-white hover:bg-blue-700 " +
  "focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none";

function Message({ reference, state }: Pick<PreviewCardProps, "reference" | "state">) {
  const { t } = useTranslation();
  const sermon = reference.sermon_number;
  const verse = reference.verse_number;
  if (state.kind === "missing-sermon")
    return <span data-preview-missing="">{t("parallel.missing_sermon", { sermon })}</span>;
  if (state.kind === "missing-verse")
    return <span data-preview-missing="">{t("parallel.missing_verse", { sermon, verse })}</span>;
  if (state.kind === "failed") return <span>{t("home.sermon_unvailable")}</span>;
  return <span>{t("home.waiting")}</span>;
}

export function PreviewCard({ id, reference, state, onOpen }: PreviewCardProps) {
  const { t } = useTranslation();
  return (
    // Spans shown as blocks: the card may sit inside a paragraph (a sermon named in a note).
    <span
      id={id}
      role="group"
      aria-label={t("parallel.preview", { label: reference.label })}
      data-preview-card=""
      className={cardClass}
    >
      {state.kind === "shown" ? (
        <>
          <span dir="auto" className="block font-bold italic">
            {state.title}
          </span>
          <span
            dir="auto"
            data-preview-text=""
            className="block whitespace-pre-line"
            // Sanitised by previewExcerpt: formatting markup and search marks only.
            dangerouslySetInnerHTML={{ __html: state.html }}
          />
          {/* For the pointer: the keyboard opens the target with Enter on the chip itself, so
              the card adds no Tab stop after every chip. */}
          <button type="button" tabIndex={-1} className={openClass} onClick={onOpen}>
            {t("parallel.open")}
          </button>
        </>
      ) : (
        <Message reference={reference} state={state} />
      )}
    </span>
  );
}
