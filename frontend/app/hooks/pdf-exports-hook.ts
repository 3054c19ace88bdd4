// Developer and test builds only (a release build leaves this file out of the program): puts on
// `window` a way to start the sermon and hymn exports the way the printer icons start them, for
// the end-to-end tests and the PDF benchmark. It runs the very modules the page runs, with the
// transport the page installed.
import { loadModel } from "../../shared/lib/data/load-model";
import { exportHymnPdf } from "../../features/hymns/pdf/export-hymn-pdf";
import type { Album, Hymn } from "../../shared/lib/queries/content-types";
import { loadAlbum } from "../../features/hymns/queries/hymns";
import { loadSermon } from "../../features/sermons/queries/sermons";
import { TABLE_NAMES } from "../../shared/lib/queries/table-names";
import { exportSermonPdf } from "../../features/sermons/pdf/export-sermon-pdf";

export interface PdfExports {
  /** Loads sermon `number` of `locale`, then exports it; answers the export's milliseconds. */
  sermon(locale: string, number: number): Promise<number>;
  /** Loads hymn `id` and its album, then exports the lyrics; answers the export's milliseconds. */
  hymn(locale: string, id: number): Promise<number>;
}

declare global {
  interface Window {
    __TOLMAR_PDF_EXPORTS__?: PdfExports;
  }
}

async function timed(run: () => Promise<void>): Promise<number> {
  const started = performance.now();
  await run();
  return performance.now() - started;
}

window.__TOLMAR_PDF_EXPORTS__ = {
  async sermon(locale, number) {
    const sermon = await loadSermon(TABLE_NAMES.sermons, locale, {
      column: "number",
      value: number,
    });
    return timed(() => exportSermonPdf(sermon, locale));
  },
  async hymn(locale, id) {
    const [hymn] = await loadModel<Hymn[]>("sings", locale, true, { column: "id", value: id });
    if (!hymn) throw new Error(`no hymn ${id}`);
    const album: Album | undefined = await loadAlbum(locale, hymn.album_id).catch(() => undefined);
    return timed(() => exportHymnPdf(hymn, album, locale));
  },
};
