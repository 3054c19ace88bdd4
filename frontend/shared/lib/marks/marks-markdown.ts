// The marks as Markdown, to read elsewhere: by language and sermon in reading order, each quote
// with its reference and its note. Nothing in it is read back.
import type { MarkRecord } from "./marks-file";

export interface MarkdownLabels {
  /** The heading of a language's section. */
  language(lang: string): string;
  /** "Lumière (Tl.1)" for a sermon of a language, or null when it is not known. */
  sermon(lang: string, sermon: number): string | null;
  /** "v.3" style verse label. */
  verse(verse: number): string;
  /** Said of a mark whose words are no longer in the sermon. */
  unplaced: string;
  bookmark: string;
}

// Markdown's own characters in a quote or a note would change how the rest reads.
const escape = (text: string) => text.replace(/([\\`*_[\]#<>|])/g, "\\$1");

function quoted(text: string): string {
  return text
    .split(/\r?\n/)
    .map((line) => `> ${escape(line)}`)
    .join("\n");
}

function byPlace(a: MarkRecord, b: MarkRecord): number {
  return a.sermon - b.sermon || a.verse - b.verse || a.start - b.start || a.created - b.created;
}

export function marksMarkdown(marks: readonly MarkRecord[], labels: MarkdownLabels): string {
  const langs = [...new Set(marks.map((m) => m.lang))].sort();
  const out: string[] = [];
  for (const lang of langs) {
    out.push(`# ${escape(labels.language(lang))}`, "");
    let sermon: number | undefined;
    for (const mark of marks.filter((m) => m.lang === lang).sort(byPlace)) {
      if (mark.sermon !== sermon) {
        sermon = mark.sermon;
        out.push(`## ${escape(labels.sermon(lang, sermon) ?? String(sermon))}`, "");
      }
      const place = `${labels.verse(mark.verse)}${mark.placed ? "" : ` (${labels.unplaced})`}`;
      out.push(
        `**${escape(place)}**${mark.kind === "bookmark" ? ` · ${escape(labels.bookmark)}` : ""}`,
      );
      if (mark.quote !== "") out.push("", quoted(mark.quote));
      if (mark.note) out.push("", escape(mark.note));
      out.push("");
    }
  }
  return out.join("\n");
}
