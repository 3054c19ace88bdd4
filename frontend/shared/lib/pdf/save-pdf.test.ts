// @vitest-environment node
// The export's last steps against real files: the PDF is opened only once it is on disk, and a
// write that fails is the caller's failure, with nothing opened.
import { mkdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { describe, expect, it } from "vitest";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import { paragraph } from "./document-model";
import { savePdf } from "./save-pdf";
import { testDocument } from "./testing/documents";
import { installPdfmakeWithHtmlParser } from "./testing/pdf-test-setup";

installPdfmakeWithHtmlParser();
const transport = installNodeTransport();

const doc = testDocument([paragraph([{ text: "Bonjour" }], 12, [0, 0, 0, 0])]);
const target = { locale: "fr-fr", kind: "Sermons", name: "Essai-fr-fr" } as const;
const relative = "Aurenttolmar/Sermons/fr/fr/pdf/Essai-fr-fr.pdf";
const onDisk = () => path.join(transport().directory("Download"), relative);
const opened = () =>
  transport()
    .callsOf("open_file")
    .map((c) => c.args.path);

describe("savePdf", () => {
  it("writes the whole PDF under Downloads, then opens that file", async () => {
    const saved = await savePdf(doc, target);
    expect(saved).toMatchObject({ path: relative, renderer: "pdfmake" });
    const bytes = readFileSync(onDisk());
    expect(bytes.subarray(0, 5).toString("latin1")).toBe("%PDF-");
    expect(saved.size).toBe(bytes.length);
    expect(opened()).toEqual([onDisk()]);
  });

  it("fails when the file cannot be written, and opens nothing", async () => {
    // A folder where the file should go: the write's rename over it fails.
    mkdirSync(onDisk(), { recursive: true });
    await expect(savePdf(doc, target)).rejects.toThrow();
    expect(opened()).toEqual([]);
  });
});
