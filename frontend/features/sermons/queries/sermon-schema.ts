// What a sermon and its verses must look like before a screen sees them. Unknown columns are
// dropped; a mismatch is an error that names the offending fields.
import { z } from "zod";

// The page's policy forbids evaluating code, so the compiled fast path can never run; without
// this, zod's probe for it (`new Function`) is reported as a policy violation on first use.
z.config({ jitless: true });

const int = z.number().int();
const maybeText = z.string().nullish();

export const referenceSchema = z.object({
  label: z.string(),
  sermon_number: int,
  verse_number: int,
});

export const concordanceSchema = z.object({
  id: int,
  num_pred: int,
  num_verset: int,
  concordance: z.array(referenceSchema),
});

export const linkSchema = z.object({
  url: z.string().min(1),
  type: z.string().min(1),
  fileName: z.string().nullable(),
  content: z.string().nullable(),
});

export const verseSchema = z.object({
  id: int,
  number: int,
  sermon_id: int,
  content: z.string(),
  verse_links: z.array(linkSchema).nullable(),
  title: maybeText,
  info: maybeText,
  link_at_content: maybeText,
  url_content: maybeText,
  concordance: maybeText,
  concordances: concordanceSchema.nullish(),
});

export const sermonSchema = z.object({
  id: int,
  title: z.string(),
  number: int,
  chapter: z.string(),
  sub_title: maybeText,
  audio: maybeText,
  audio_name: maybeText,
  video: maybeText,
  time: maybeText,
  cover_picture: maybeText,
  cover: maybeText,
  cover_url: maybeText,
  similar_sermon: maybeText,
  publication_date: maybeText,
  pdf: maybeText,
  epub: maybeText,
  legende: maybeText,
  verse_number: z.union([int, z.string()]).nullish(),
  verses: z.array(verseSchema).nullish(),
});

export type Link = z.infer<typeof linkSchema>;
export type Verse = z.infer<typeof verseSchema>;
export type Sermon = z.infer<typeof sermonSchema>;
export type ConcordanceRecord = z.infer<typeof concordanceSchema>;

export class ValidationError extends Error {
  constructor(
    what: string,
    readonly issues: z.core.$ZodIssue[],
  ) {
    const fields = issues.map((i) => `${i.path.join(".") || "(root)"}: ${i.message}`);
    super(`Invalid ${what}: ${fields.join("; ")}`);
    this.name = "ValidationError";
  }
}

export function validated<S extends z.ZodType>(
  schema: S,
  what: string,
  value: unknown,
): z.infer<S> {
  const result = schema.safeParse(value);
  if (!result.success) throw new ValidationError(what, result.error.issues);
  return result.data;
}
