// @vitest-environment node
import path from "node:path";
import { readdirSync } from "node:fs";
import { describe, expect, it } from "vitest";
import { installNodeTransport } from "../../../shared/lib/bridge/testing/test-bridge";
import { exportHymnPdf } from "./export-hymn-pdf";
import {
  sampleAlbum as album,
  sampleHymn as hymn,
} from "../../../shared/lib/pdf/testing/documents";
import { installPdfmakeWithHtmlParser } from "../../../shared/lib/pdf/testing/pdf-test-setup";
import { pdfText } from "../../../shared/lib/pdf/testing/poppler";

installPdfmakeWithHtmlParser();
const transport = installNodeTransport();

describe("exporting a hymn's lyrics", () => {
  it("writes Hymns/pdf/<title>-<album>.pdf for any locale, replaces it, and opens it", async () => {
    await exportHymnPdf(hymn("Gloire à <b>Toi</b>, Seigneur\nAmen"), album, "fr-fr");
    await exportHymnPdf(hymn("Gloire à <b>Toi</b>, Seigneur\nAmen, amen"), album, "es-es");
    const folder = path.join(transport().directory("Download"), "Aurenttolmar/Hymns/pdf");
    const file = path.join(folder, "gloire-a-toi-cantiques-de-louange.pdf");
    expect(readdirSync(folder)).toEqual([path.basename(file)]);
    expect(pdfText(file).split("\n").filter(Boolean)).toEqual([
      "Cantiques de louange",
      "Gloire à Toi, Seigneur",
      "Amen, amen",
      "\f",
    ]);
    expect(
      transport()
        .callsOf("open_file")
        .map((c) => c.args.path),
    ).toEqual([file, file]);
  });
});
