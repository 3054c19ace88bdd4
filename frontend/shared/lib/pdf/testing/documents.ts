// Small documents, hymns and albums for the PDF tests.
import type { Album, Hymn } from "../../queries/content-types";
import type { Block, ChipsBlock, PdfDocument } from "../document-model";

export function testDocument(blocks: Block[], picture?: Uint8Array): PdfDocument {
  return {
    title: "Essai",
    language: "fr-FR",
    pageMargin: 20,
    linkColor: "#0000ff",
    blocks,
    picture,
  };
}

/** Chips styled as a sermon's concordance references. */
export function chipsBlock(labels: string[]): ChipsBlock {
  return {
    type: "chips",
    labels,
    size: 10,
    background: "#bfdbfe",
    radius: 2,
    padding: [2, 1],
    gap: [3, 1],
    margin: [0, 1, 0, 4],
  };
}

export const sampleAlbum: Album = {
  id: 2,
  title: "Cantiques de louange",
  description: null,
  order: 1,
  is_active: 1,
};

export function sampleHymn(content: string | null, title = "Gloire à Toi"): Hymn {
  return { id: 7, album_id: 2, order: 1, title, content, audio: null, is_active: 1 };
}
