// The marks' export file: one JSON document with a format name and a version, so that a later
// program can tell what it reads and an older one refuses what it cannot read rather than
// importing half of it. docs/marks-file.md describes it.
import { z } from "zod";

z.config({ jitless: true });

export const MARKS_FILE_FORMAT = "zevozad-tolmar-marks";
export const MARKS_FILE_VERSION = 1;

const int = z.number().int();
const when = z.number().int().nonnegative();

export const markRecordSchema = z.object({
  id: z.string().min(1).max(200),
  kind: z.enum(["highlight", "note", "bookmark"]),
  lang: z.string().min(1).max(64),
  sermon: int,
  verse: int,
  start: int.nonnegative(),
  end: int.nonnegative(),
  quote: z.string().max(4096),
  before: z.string().max(4096),
  after: z.string().max(4096),
  color: z.union([z.literal(0), z.literal(1), z.literal(2), z.literal(3)]).nullable(),
  note: z.string().max(65536).nullable(),
  placed: z.boolean(),
  created: when,
  updated: when,
});

export type MarkRecord = z.infer<typeof markRecordSchema>;

const fileSchema = z.object({
  format: z.literal(MARKS_FILE_FORMAT),
  version: int,
  exported: z.string(),
  marks: z.array(markRecordSchema),
});

/** Why a file could not be read; `reason` picks the reader's message. */
export class MarksFileError extends Error {
  constructor(
    readonly reason: "not_json" | "not_marks" | "newer_version",
    detail: string,
  ) {
    super(detail);
    this.name = "MarksFileError";
  }
}

/** The export file's text for `marks`, stamped with `exportedAt`. */
export function marksFileText(marks: readonly MarkRecord[], exportedAt: Date): string {
  const file = {
    format: MARKS_FILE_FORMAT,
    version: MARKS_FILE_VERSION,
    exported: exportedAt.toISOString(),
    marks: marks.map((m) => markRecordSchema.parse(m)),
  };
  return `${JSON.stringify(file, null, 2)}\n`;
}

/** The marks in an export file's text; a `MarksFileError` when it is not one this program reads. */
export function readMarksFile(text: string): MarkRecord[] {
  let data: unknown;
  try {
    data = JSON.parse(text);
  } catch (error) {
    throw new MarksFileError("not_json", String(error));
  }
  const head = z.object({ format: z.string(), version: int }).safeParse(data);
  if (!head.success || head.data.format !== MARKS_FILE_FORMAT) {
    throw new MarksFileError("not_marks", "no marks file format field");
  }
  if (head.data.version > MARKS_FILE_VERSION) {
    throw new MarksFileError("newer_version", `marks file version ${head.data.version}`);
  }
  const file = fileSchema.safeParse(data);
  if (!file.success) throw new MarksFileError("not_marks", file.error.message);
  return file.data.marks;
}
