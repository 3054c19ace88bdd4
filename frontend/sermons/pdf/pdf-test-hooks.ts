// Test hooks (developer builds started with TOLMAR_TEST_HOOKS=1 only): the end-to-end tests and
// the PDF benchmark start an export here the way the printer icons do, before those icons exist.
import { loadModel } from "../../core/data/load-model";
import { exportHymnPdf } from "../../core/pdf/export-hymn-pdf";
import type { Album, Hymn } from "../../core/queries/content-types";
import { loadAlbum } from "../../core/queries/hymns";
import { loadSermon } from "../../core/queries/sermons";
import { TABLE_NAMES } from "../../core/queries/table-names";
import { exportSermonPdf } from "./export-sermon-pdf";

export interface PdfTestHooks {
  /** Loads sermon `number` of `locale`, then exports it; answers the export's milliseconds. */
  sermon(locale: string, number: number): Promise<number>;
  /** Loads hymn `id` and its album, then exports the lyrics; answers the export's milliseconds. */
  hymn(locale: string, id: number): Promise<number>;
}

declare global {
  interface Window {
    __tolmarPdf?: PdfTestHooks;
  }
}

async function timed(run: () => Promise<void>): Promise<number> {
  const started = performance.now();
  await run();
  return performance.now() - started;
}

export function installPdfTestHooks(): void {
  window.__tolmarPdf = {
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
      const album: Album | undefined = await loadAlbum(locale, hymn.album_id).catch(
        () => undefined,
      );
      return timed(() => exportHymnPdf(hymn, album, locale));
    },
  };
}
