// @vitest-environment node
// The whole export, from a sermon loaded from a real database to the file opened on the desktop.
import { existsSync, readdirSync } from "node:fs";
import path from "node:path";
import type Database from "better-sqlite3";
import { afterEach, describe, expect, it, vi } from "vitest";
import {
  commonDatabase,
  languageDatabase,
} from "../../../shared/lib/bridge/testing/fixture-databases";
import { installNodeTransport } from "../../../shared/lib/bridge/testing/test-bridge";
import { installPdfmakeWithHtmlParser } from "../../../shared/lib/pdf/testing/pdf-test-setup";
import { pdfPictures, pdfText } from "../../../shared/lib/pdf/testing/poppler";
import { samplePicture } from "../../../shared/lib/pdf/testing/sample-pictures";
import { loadSermon } from "../queries/sermons";
import { TABLE_NAMES as T } from "../../../shared/lib/queries/table-names";
import { initI18n } from "../../../shared/lib/i18n/i18n";
import { currentAlert, settleAlert } from "../../../shared/ui/dialogs/alert-store";
import { exportSermonPdf } from "./export-sermon-pdf";

installPdfmakeWithHtmlParser();
const transport = installNodeTransport();
afterEach(() => {
  vi.restoreAllMocks();
});

const sermonRows = (chapter: string, title: string, cover = "colombe") => `
  INSERT INTO sermons (id, number, chapter, title, sub_title, cover, similar_sermon) VALUES
    (205, 1, '${chapter}', '${title}', 'Dimanche', '${cover}', 'Suite en Tl.9.');
  INSERT INTO verses (id, sermon_id, number, title, content) VALUES
    (1, 205, 1, 'Introduction', '<b>Frères</b>, écoutez'),
    (2, 205, 2, NULL, 'La nuit<br>passe');
  INSERT INTO concordances (num_pred, num_verset, concordance) VALUES (1, 2, 'Voir [Tl.12v3-5, 7]');`;

const withPicture = (name: string) => (db: Database.Database) => {
  db.prepare("INSERT INTO image_sermons (name, file) VALUES (?, ?)").run(
    name,
    Buffer.from(samplePicture("colombe")),
  );
};

async function exportNumberOne(locale = "fr-fr"): Promise<void> {
  const sermon = await loadSermon(T.sermons, locale, { column: "number", value: 1 });
  await exportSermonPdf(sermon, locale);
}

const downloads = () => transport().directory("Download");
const folder = () => path.join(downloads(), "Aurenttolmar/Sermons/fr/fr/pdf");
const opened = () =>
  transport()
    .callsOf("open_file")
    .map((c) => c.args.path);

describe("exporting a sermon", () => {
  it("writes <chapter>-<locale>.pdf under Downloads, opens it, and replaces it the next time", async () => {
    languageDatabase(transport(), "fr", sermonRows("Lumière", "La lampe"), withPicture("colombe"));
    await exportNumberOne();
    const file = path.join(folder(), "Lumière-fr-fr.pdf");
    expect(opened()).toEqual([file]);
    expect(pdfText(file)).toContain("Lumière (Tl.1) : La lampe Dimanche");
    expect(pdfText(file)).toContain("1. Frères, écoutez");
    expect(pdfPictures(file)).toHaveLength(1);

    languageDatabase(transport(), "fr", sermonRows("Lumière", "La flamme"), withPicture("colombe"));
    await exportNumberOne();
    expect(readdirSync(folder())).toEqual(["Lumière-fr-fr.pdf"]);
    expect(pdfText(file)).toContain("Lumière (Tl.1) : La flamme Dimanche");
    expect(opened()).toEqual([file, file]);
  });

  it("keeps a chapter with a path separator in the one folder", async () => {
    languageDatabase(transport(), "fr", sermonRows("1/2 ../Foi", "Titre"));
    await exportNumberOne();
    expect(readdirSync(folder())).toEqual(["1-2 ..-Foi-fr-fr.pdf"]);
  });

  it("takes the picture from the common database when the language's has none", async () => {
    languageDatabase(transport(), "fr", sermonRows("Lampe", "Titre", "lampe"));
    commonDatabase(transport(), "", withPicture("lampe"));
    await exportNumberOne();
    expect(pdfPictures(path.join(folder(), "Lampe-fr-fr.pdf"))).toHaveLength(1);
  });

  it("prints without the picture that neither database has", async () => {
    const errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
    languageDatabase(transport(), "fr", sermonRows("Perdue", "Titre", "introuvable"));
    commonDatabase(transport(), "");
    await exportNumberOne();
    const file = path.join(folder(), "Perdue-fr-fr.pdf");
    expect(pdfPictures(file)).toEqual([]);
    expect(pdfText(file)).toContain("2. La nuit");
    expect(errors).toHaveBeenCalled();
  });

  it("says it failed and writes nothing when the locale is refused; the error goes to the console", async () => {
    initI18n();
    const errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
    languageDatabase(transport(), "fr", sermonRows("Lumière", "Titre"));
    const sermon = await loadSermon(T.sermons, "fr-fr", { column: "number", value: 1 });
    await expect(exportSermonPdf(sermon, "francais")).resolves.toBeUndefined();
    expect(existsSync(path.join(downloads(), "Aurenttolmar"))).toBe(false);
    expect(opened()).toEqual([]);
    expect(String(errors.mock.calls[0]?.[1])).toContain("Invalid format: francais");
    const told = currentAlert();
    expect(told?.html).toBe("The PDF file could not be saved. An unexpected error occurred.");
    if (told) settleAlert(told.id, false);
  });

  it("sends text beyond Windows-1252 to the host's renderer, the picture after the model", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    languageDatabase(transport(), "fr", sermonRows("Свет", "Лампа"), withPicture("colombe"));
    await exportNumberOne();
    // The test double has no renderer: the host's own tests and the end-to-end tests draw it.
    const [call, ...more] = transport().callsOf("render_pdf");
    expect(more).toEqual([]);
    expect(call?.args).toEqual({});
    expect(
      existsSync(path.join(downloads(), "Aurenttolmar/Sermons/fr/fr/pdf/Свет-fr-fr.pdf")),
    ).toBe(false);
  });
});
