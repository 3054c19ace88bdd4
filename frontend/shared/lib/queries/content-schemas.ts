// What a row of each content list must hold before a screen sees it; checked row by row
// (checked-rows.ts). Columns the types do not name pass through untouched.
import { z } from "zod";
import type { Album, Assembly, City, Country, Hymn, Language, MediaItem } from "./content-types";

// The page's policy forbids evaluating code, so zod's compiled fast path could never run; its
// probe for it (`new Function`) would be reported as a policy violation.
z.config({ jitless: true });

const int = z.number().int();
const text = z.string();
const maybeText = z.string().nullable();

export const hymnSchema: z.ZodType<Hymn> = z.looseObject({
  id: int,
  album_id: int,
  order: int,
  title: text,
  content: maybeText,
  audio: maybeText,
  is_active: int,
});

export const albumSchema: z.ZodType<Album> = z.looseObject({
  id: int,
  title: text,
  description: maybeText,
  order: int,
  is_active: int,
});

export const mediaItemSchema: z.ZodType<MediaItem> = z.looseObject({
  id: int,
  title: maybeText,
  description: maybeText,
  url: text,
  is_active: int,
});

export const countrySchema: z.ZodType<Country> = z.looseObject({
  id: int,
  name: text,
  sigle: text,
  order: int,
  is_active: int,
});

export const citySchema: z.ZodType<City> = z.looseObject({
  id: int,
  libelle: text,
  country_id: int,
  order: int,
  is_active: int,
});

export const assemblySchema: z.ZodType<Assembly> = z.looseObject({
  id: int,
  name: text,
  address: text,
  city_id: int,
  is_active: int,
});

export const languageSchema: z.ZodType<Language> = z.looseObject({
  id: int,
  initial: text,
  libelle: text,
  web_translation: maybeText,
  order: int,
  is_active: int,
});
