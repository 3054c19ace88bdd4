// A hymn's lyrics as a PDF document: the album's title as a centred heading, then one justified
// paragraph per line of the lyrics.
import type { Album, Hymn } from "../../../shared/lib/queries/content-types";
import { contentLanguage } from "../../../shared/lib/pdf/content-language";
import { type Block, paragraph, type PdfDocument } from "../../../shared/lib/pdf/document-model";
import { htmlRuns } from "../../../shared/lib/pdf/html-runs";

const LYRICS_SIZE = 12;

/** `album` is undefined when the hymn's album is missing: the heading row is then empty. */
export function hymnDocument(hymn: Hymn, album: Album | undefined, locale: string): PdfDocument {
  const heading = album?.title ?? "";
  const blocks: Block[] = [
    paragraph(heading ? [{ text: heading, bold: true }] : [], 16, [0, 0, 6, 15], {
      align: "center",
    }),
  ];
  for (const line of (hymn.content ?? "").split(/\r?\n/)) {
    blocks.push(
      paragraph(htmlRuns(line), LYRICS_SIZE, [0, 6, 0, 0], { align: "justify", lineHeight: 1.5 }),
    );
  }
  return {
    title: hymn.title,
    language: contentLanguage(locale),
    pageMargin: 20,
    linkColor: "#0000ff",
    blocks,
  };
}
