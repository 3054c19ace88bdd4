// The parallel view: the sermon in the reader's language and in a second one, verse beside
// verse in two columns from 1024 px (stacked verse by verse below), each column in its own
// language and direction. Screen readers meet each verse's two texts in turn, each named by its
// language and number. Rows come in one list, so the columns scroll together.
import { useMemo, type ReactNode, type Ref } from "react";
import { useTranslation } from "react-i18next";
import type { Reference } from "../queries/concordance";
import type { SermonWithVerses } from "../queries/sermons";
import type { Link, Verse } from "../queries/sermon-schema";
import { isMarkedVerse } from "../reader/reader-verses";
import { SEARCH_MARK_CLASS, VerseBlock } from "../reader/verse-block";
import { SermonNote } from "../preview/sermon-note";
import type { Mark } from "../../../shared/lib/user-store/types";
import { alignVerses } from "./align-verses";
import type { ColumnLanguage } from "./column-language";

export interface ParallelColumn {
  language: ColumnLanguage;
  sermon: SermonWithVerses | undefined;
  verses: Verse[];
  picture: string | null;
  percents: ReadonlyMap<number, number>;
  onLink: (link: Link, verseId: number) => void;
  /** The sermon does not exist in this language. */
  missing?: boolean;
  /** The reader's own marks in this language, by verse number. */
  userMarks?: ReadonlyMap<number, readonly Mark[]>;
}

interface ParallelColumnsProps {
  first: ParallelColumn;
  second: ParallelColumn;
  textSize: number;
  verseNumber: string;
  marks: string;
  onReference: (reference: Reference) => void;
  /** The first language's blocks, as the reader scrolls them. */
  blockRefs: Ref<HTMLElement>[];
  onPictureLoad: () => void;
}

const PICTURE_LAST = 9;
const NO_MARKS: readonly Mark[] = [];
const ROW = "grid grid-cols-1 gap-x-6 gap-y-2 lg:grid-cols-2";

function Cell({ language, children }: { language: ColumnLanguage; children?: ReactNode }) {
  return (
    <div lang={language.tag} dir={language.dir} data-column={language.locale} className="min-w-0">
      {children}
    </div>
  );
}

function Pictures({ columns, onLoad }: { columns: ParallelColumn[]; onLoad: () => void }) {
  if (columns.every((column) => !column.picture)) return null;
  return (
    <div className={ROW}>
      {columns.map((column) => (
        <Cell key={column.language.locale} language={column.language}>
          {column.picture ? (
            <img
              src={column.picture}
              alt={column.sermon?.title ?? ""}
              onLoad={onLoad}
              className="mx-auto my-4 block h-auto max-w-full"
            />
          ) : null}
        </Cell>
      ))}
    </div>
  );
}

export function ParallelColumns(props: ParallelColumnsProps) {
  const { t } = useTranslation();
  const { first, second } = props;
  const label = t("home.verset_num");
  const rows = useMemo(
    () => alignVerses(first.verses, second.verses),
    [first.verses, second.verses],
  );
  const columns = [first, second];
  const pictureLast = first.sermon?.number === PICTURE_LAST;

  const block = (column: ParallelColumn, verse: Verse | undefined, ref?: Ref<HTMLElement>) =>
    verse ? (
      <VerseBlock
        verse={verse}
        label={label}
        name={`${column.language.name}, ${label} ${verse.number}`}
        locale={column.language.locale}
        dir={column.language.dir}
        marked={isMarkedVerse(verse, props.verseNumber)}
        search={props.marks}
        percent={column.percents.get(verse.id)}
        onLink={column.onLink}
        onReference={props.onReference}
        userMarks={column.userMarks?.get(verse.number) ?? NO_MARKS}
        articleRef={ref}
      />
    ) : null;

  return (
    <div data-parallel="" className="mt-2 flex flex-col">
      <div className={ROW}>
        {columns.map((column) => (
          <Cell key={column.language.locale} language={column.language}>
            <h2 data-column-title="" className="text-start font-semibold italic">
              {column.missing
                ? t("parallel.missing_here")
                : column.sermon
                  ? `${column.sermon.chapter} (Tl.${column.sermon.number}) : ${column.sermon.title}`
                  : t("home.waiting")}
            </h2>
          </Cell>
        ))}
      </div>
      {pictureLast ? null : <Pictures columns={columns} onLoad={props.onPictureLoad} />}
      <ol
        aria-label={first.sermon?.title ?? ""}
        className="mt-4 flex flex-col gap-3"
        style={{ fontSize: `${props.textSize}px` }}
      >
        {rows.map((row) => (
          <li key={row.number} data-row={row.number} className={ROW}>
            <Cell language={first.language}>
              {block(
                first,
                row.first,
                row.firstIndex === undefined ? undefined : props.blockRefs[row.firstIndex],
              )}
            </Cell>
            <Cell language={second.language}>{block(second, row.second)}</Cell>
          </li>
        ))}
      </ol>
      <div className={ROW}>
        {columns.map((column) => (
          <Cell key={column.language.locale} language={column.language}>
            {column.sermon?.similar_sermon ? (
              <SermonNote
                note={column.sermon.similar_sermon}
                locale={column.language.locale}
                dir={column.language.dir}
                search={props.marks}
                markClass={SEARCH_MARK_CLASS}
                onReference={props.onReference}
              />
            ) : null}
          </Cell>
        ))}
      </div>
      {pictureLast ? <Pictures columns={columns} onLoad={props.onPictureLoad} /> : null}
    </div>
  );
}
