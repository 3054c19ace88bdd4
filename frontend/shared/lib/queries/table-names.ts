// The table and resource names of the content service, as the front end spells them.
export const TABLE_NAMES = {
  travels: "travels",
  assemblies: "assemblies",
  biographies: "biographies",
  books: "books",
  brothers: "brothers",
  cities: "cities",
  countries: "countries",
  dbs: "dbs",
  download: "download",
  informations: "informations",
  langues: "langues",
  photos: "photos",
  sermons: "sermons",
  verses: "verses",
  testimonies: "testimonies",
  videos: "videos",
  sings: "sings",
  albums: "albums",
  singers: "singers",
  statistics: "statistics",
  heads: "heads",
  downloadAudio: "download-audio",
  searchVerses: "search-verses",
  imageSermons: "image_sermons",
} as const;

export type TableName = (typeof TABLE_NAMES)[keyof typeof TABLE_NAMES];
