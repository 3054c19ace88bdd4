// Rows of the content tables as the lists return them.

export interface Hymn {
  id: number;
  album_id: number;
  order: number;
  title: string;
  content: string | null;
  audio: string | null;
  is_active: number;
}

export interface Album {
  id: number;
  title: string;
  description: string | null;
  order: number;
  is_active: number;
}

export interface MediaItem {
  id: number;
  title: string | null;
  description: string | null;
  url: string;
  is_active: number;
}

export interface Country {
  id: number;
  name: string;
  sigle: string;
  order: number;
  is_active: number;
}

export interface City {
  id: number;
  libelle: string;
  country_id: number;
  order: number;
  is_active: number;
}

export interface Assembly {
  id: number;
  name: string;
  address: string;
  city_id: number;
  is_active: number;
}

export interface Brother {
  id: number;
  full_name: string;
  phone: string;
}

export interface AssemblyHead {
  id: number;
  assembly_id: number;
  brother_id: number;
  brother?: Brother;
}

export interface Language {
  id: number;
  initial: string;
  libelle: string;
  web_translation: string | null;
  order: number;
  is_active: number;
}

export interface Biography {
  id: number;
  description: string;
  [column: string]: unknown;
}

export interface VerseHit {
  id: number;
  sermon_id: number;
  number: number;
  title: string | null;
  content: string;
  verse_links: string | null;
  is_active: number;
  sermon_number: number;
}
