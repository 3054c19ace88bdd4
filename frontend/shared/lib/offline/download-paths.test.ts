import { existsSync, statSync, writeFileSync } from "node:fs";
import path from "node:path";
import { describe, expect, it } from "vitest";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import { buildDownloadPath } from "./download-paths";

const transport = installNodeTransport();

describe("buildDownloadPath", () => {
  it.each([
    ["fr-FR", "Sermons", "12_La_Foi", "mp3", "Aurenttolmar/Sermons/fr/fr/12_La_Foi.mp3"],
    ["fr-FR", "Sermons", "12_La_Foi", "pdf", "Aurenttolmar/Sermons/fr/fr/pdf/12_La_Foi.pdf"],
    ["cn-zh", "Others", "Plan", "mp4", "Aurenttolmar/Others/cn/zh/Plan.mp4"],
    // Language before region in the PDF folders too, where the two differ.
    ["cn-zh", "Sermons", "3_Le_Plan", "pdf", "Aurenttolmar/Sermons/cn/zh/pdf/3_Le_Plan.pdf"],
    ["sa-ar", "Others", "Annexe", "pdf", "Aurenttolmar/Others/sa/ar/pdf/Annexe.pdf"],
    ["en-en", "Hymns", "Amazing_Grace.PDF", "pdf", "Aurenttolmar/Hymns/pdf/Amazing_Grace.pdf"],
    ["en-en", "Hymns", "Amazing_Grace", "mp3", "Aurenttolmar/Hymns/Amazing_Grace.mp3"],
    // Only the given extension is stripped.
    ["en-en", "Hymns", "Grace.mp3", "pdf", "Aurenttolmar/Hymns/pdf/Grace.mp3.pdf"],
    ["pt-PT", "Covers", "x", "jpg", "Aurenttolmar/Covers/x.jpg"],
  ])("%s %s %s .%s → %s, with its folder made", async (locale, kind, name, ext, expected) => {
    const relative = await buildDownloadPath(locale, kind, name, ext);
    expect(relative).toBe(expected);
    const folder = path.join(transport().directory("Download"), path.dirname(relative));
    expect(statSync(folder).isDirectory()).toBe(true);
  });

  it.each([["mp3"], ["pdf"]])(
    "gives a 345-character name a path whose file can be written (.%s)",
    async (ext) => {
      const relative = await buildDownloadPath("fr-fr", "Sermons", "T".repeat(345), ext);
      const file = path.basename(relative);
      expect(file).toMatch(new RegExp(`^T{191}_[0-9a-f]{8}\\.${ext}$`));
      // Its temporary name too, which the host makes beside it.
      const absolute = path.join(transport().directory("Download"), relative);
      writeFileSync(`${absolute}.tmp`, "x");
      writeFileSync(absolute, "x");
      expect(await buildDownloadPath("fr-fr", "Sermons", "T".repeat(345), ext)).toBe(relative);
    },
  );

  it.each([["french"], ["fr_fr"], ["fr-frenchy"], ["f-fr"]])(
    "refuses the locale %j and makes nothing",
    async (locale) => {
      await expect(buildDownloadPath(locale, "Sermons", "a", "mp3")).rejects.toThrow(
        `Invalid format: ${locale} must be in the format 'AA-AA{BC}'`,
      );
      expect(existsSync(path.join(transport().directory("Download"), "Aurenttolmar"))).toBe(false);
    },
  );

  it.each([
    ["../../etc/passwd", "Sermons"],
    ["..", "Sermons"],
    ["a", "../Sermons"],
    ["", "Sermons"],
  ])("refuses a name %j or kind %j that would leave its folder", async (name, kind) => {
    await expect(buildDownloadPath("fr-fr", kind, name, "mp3")).rejects.toThrow(/^Invalid/);
  });
});
