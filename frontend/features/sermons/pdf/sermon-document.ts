// The sermon as a PDF document: title, picture (at the end for sermon 9), then each verse with
// its heading, numbered paragraph and concordance chips, and the related-sermon note.
import { contentLanguage } from "../../../shared/lib/pdf/content-language";
import {
  type Block,
  paragraph,
  type PdfDocument,
  type TextRun,
} from "../../../shared/lib/pdf/document-model";
import { htmlRuns } from "../../../shared/lib/pdf/html-runs";
import type { SermonWithVerses } from "../queries/sermons";
import type { Verse } from "../queries/sermon-schema";

const TEXT_SIZE = 10;
// The sermon whose picture closes the document instead of opening it.
const PICTURE_LAST = 9;

export function sermonTitle(sermon: SermonWithVerses): string {
  const words = `${sermon.title ?? ""} ${sermon.sub_title ?? ""}`.trim();
  return `${sermon.chapter} (Tl.${sermon.number}) : ${words}`;
}

/** A reader's mark as the PDF shows it: the marked words and the note, below their verse. */
export interface PdfMark {
  verse: number;
  quote: string;
  note: string | null;
  placed: boolean;
}

export interface PdfMarks {
  marks: readonly PdfMark[];
  /** The word put before a note ("Note"). */
  noteLabel: string;
}

function markBlock(mark: PdfMark, noteLabel: string): Block {
  const runs: TextRun[] = mark.quote === "" ? [] : [{ text: `“${mark.quote}”`, italic: true }];
  if (mark.note) runs.push({ text: `${runs.length > 0 ? " — " : ""}${noteLabel}: ${mark.note}` });
  return paragraph(runs, TEXT_SIZE - 1, [12, 0, 0, 3]);
}

function marksBlocks(marks: readonly PdfMark[], noteLabel: string): Block[] {
  return marks.filter((m) => m.quote !== "" || m.note).map((m) => markBlock(m, noteLabel));
}

function verseBlocks(verse: Verse, withMarks?: PdfMarks): Block[] {
  const blocks: Block[] = [];
  if (verse.title) {
    blocks.push(paragraph([{ text: verse.title, bold: true }], TEXT_SIZE, [0, 4, 0, 4]));
  }
  blocks.push(
    paragraph(
      [{ text: `${verse.number}.`, bold: true }, { text: " " }, ...htmlRuns(verse.content)],
      TEXT_SIZE,
      [0, 0, 0, 0],
    ),
  );
  blocks.push({
    type: "chips",
    labels: (verse.concordances?.concordance ?? []).map((r) => r.label.replace(/\s+/g, " ")),
    size: TEXT_SIZE,
    background: "#bfdbfe",
    radius: 2,
    padding: [2, 1],
    gap: [3, 1],
    // The row sits 1 pt under the paragraph; the verse ends 4 pt lower.
    margin: [0, 1, 0, 4],
  });
  if (withMarks) {
    const own = withMarks.marks.filter((m) => m.placed && m.verse === verse.number);
    blocks.push(...marksBlocks(own, withMarks.noteLabel));
  }
  return blocks;
}

/**
 * `picture`: the bytes of the sermon's picture, or undefined when it has none. `withMarks`: the
 * reader's highlights and notes, each below its verse, and those no longer placed at the end.
 */
export function sermonDocument(
  sermon: SermonWithVerses,
  locale: string,
  picture: Uint8Array | undefined,
  withMarks?: PdfMarks,
): PdfDocument {
  const title = sermonTitle(sermon);
  const blocks: Block[] = [
    paragraph([{ text: title, bold: true }], 18, [0, 0, 0, 10], { align: "center" }),
  ];
  const pictureBlock: Block = { type: "picture", margin: [0, 0, 0, 15] };
  if (picture && sermon.number !== PICTURE_LAST) blocks.push(pictureBlock);
  for (const verse of sermon.verses) blocks.push(...verseBlocks(verse, withMarks));
  const numbers = new Set(sermon.verses.map((v) => v.number));
  const elsewhere = withMarks?.marks.filter((m) => !m.placed || !numbers.has(m.verse)) ?? [];
  if (withMarks) blocks.push(...marksBlocks(elsewhere, withMarks.noteLabel));
  if (sermon.similar_sermon) {
    blocks.push(
      paragraph([{ text: sermon.similar_sermon, italic: true }], TEXT_SIZE, [0, 6, 0, 0]),
    );
  }
  if (picture && sermon.number === PICTURE_LAST) blocks.push(pictureBlock);
  return {
    title,
    language: contentLanguage(locale),
    pageMargin: 20,
    linkColor: "#0000ff",
    blocks,
    picture,
  };
}
