// The columns the readers know, per content table. Names that end up in SQL text (order columns,
// lookup columns, related tables) must come from here.

const TABLE_COLUMNS = {
  sermons: [
    "id",
    "number",
    "chapter",
    "title",
    "sub_title",
    "publication_date",
    "audio",
    "cover",
    "similar_sermon",
    "audio_name",
    "video",
    "time",
    "cover_picture",
    "cover_url",
    "pdf",
    "epub",
    "legende",
    "is_active",
  ],
  verses: [
    "id",
    "sermon_id",
    "number",
    "title",
    "content",
    "verse_links",
    "info",
    "link_at_content",
    "url_content",
  ],
  concordances: ["id", "num_pred", "num_verset", "concordance"],
  image_sermons: ["id", "name", "file"],
  biographies: ["id", "description"],
  photos: ["id", "title", "description", "url", "is_active"],
  videos: ["id", "title", "description", "url", "is_active"],
  sings: ["id", "album_id", "order", "title", "content", "audio", "is_active"],
  albums: ["id", "title", "description", "order", "is_active"],
  countries: ["id", "name", "sigle", "order", "is_active"],
  cities: ["id", "libelle", "country_id", "order", "is_active"],
  assemblies: ["id", "name", "address", "city_id", "is_active"],
  heads: ["id", "assembly_id", "brother_id"],
  brothers: ["id", "full_name", "phone"],
  langues: ["id", "initial", "libelle", "web_translation", "order", "is_active"],
  langue_last_updateds: ["id", "langue", "updated_at"],
} as const satisfies Record<string, readonly string[]>;

export type ContentTable = keyof typeof TABLE_COLUMNS;

function isContentTable(name: string): name is ContentTable {
  return Object.hasOwn(TABLE_COLUMNS, name);
}

/** The table name, or an error: it is placed into SQL text. */
export function checkedTable(name: string): ContentTable {
  if (!isContentTable(name)) throw new Error(`Unknown table: ${name}`);
  return name;
}

/** The column name, or an error when `table` has no such column. */
export function checkedColumn(table: string, column: string): string {
  const columns: readonly string[] = TABLE_COLUMNS[checkedTable(table)];
  if (!columns.includes(column)) throw new Error(`Unknown column ${column} of ${table}`);
  return column;
}
