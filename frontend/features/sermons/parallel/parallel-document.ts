// The parallel view as a PDF document: both titles, then each verse beside its translation, one
// half per language in that language's script (the host's renderer draws pairs), then both
// closing notes. A verse one language lacks leaves its half blank.
import { contentLanguage } from "../../../shared/lib/pdf/content-language";
import type {
  Block,
  PairBlock,
  PdfDocument,
  TextRun,
} from "../../../shared/lib/pdf/document-model";
import { htmlRuns } from "../../../shared/lib/pdf/html-runs";
import { sermonTitle } from "../pdf/sermon-document";
import type { SermonWithVerses } from "../queries/sermons";
import type { Verse } from "../queries/sermon-schema";
import { distinctVerses } from "../reader/reader-verses";
import { alignVerses } from "./align-verses";

const TEXT_SIZE = 10;
const TITLE_SIZE = 14;
const CHIP_SIZE = 8;
const GAP = 14;

export interface ParallelSide {
  sermon: SermonWithVerses;
  locale: string;
}

function verseRuns(verse: Verse | undefined): TextRun[] {
  if (!verse) return [];
  const runs: TextRun[] = [];
  if (verse.title) runs.push({ text: `${verse.title}\n`, bold: true });
  runs.push({ text: `${verse.number}.`, bold: true }, { text: " " }, ...htmlRuns(verse.content));
  const labels = (verse.concordances?.concordance ?? []).map((r) => r.label.replace(/\s+/g, " "));
  if (labels.length > 0) runs.push({ text: `\n${labels.join("  ")}`, size: CHIP_SIZE });
  return runs;
}

function pair(
  first: ParallelSide,
  second: ParallelSide,
  runs: [TextRun[], TextRun[]],
  size: number,
  margin: PairBlock["margin"],
): PairBlock {
  return {
    type: "pair",
    cells: [
      { language: contentLanguage(first.locale), runs: runs[0] },
      { language: contentLanguage(second.locale), runs: runs[1] },
    ],
    size,
    gap: GAP,
    margin,
  };
}

export function parallelDocument(first: ParallelSide, second: ParallelSide): PdfDocument {
  const blocks: Block[] = [
    pair(
      first,
      second,
      [
        [{ text: sermonTitle(first.sermon), bold: true }],
        [{ text: sermonTitle(second.sermon), bold: true }],
      ],
      TITLE_SIZE,
      [0, 0, 0, 10],
    ),
  ];
  for (const row of alignVerses(
    distinctVerses(first.sermon.verses),
    distinctVerses(second.sermon.verses),
  )) {
    blocks.push(
      pair(first, second, [verseRuns(row.first), verseRuns(row.second)], TEXT_SIZE, [0, 0, 0, 6]),
    );
  }
  const note = (side: ParallelSide): TextRun[] =>
    side.sermon.similar_sermon ? [{ text: side.sermon.similar_sermon, italic: true }] : [];
  if (first.sermon.similar_sermon || second.sermon.similar_sermon)
    blocks.push(pair(first, second, [note(first), note(second)], TEXT_SIZE, [0, 6, 0, 0]));
  return {
    title: `${sermonTitle(first.sermon)} / ${sermonTitle(second.sermon)}`,
    language: contentLanguage(first.locale),
    pageMargin: 20,
    linkColor: "#0000ff",
    blocks,
  };
}
