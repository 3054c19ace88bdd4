import { describe, expect, it } from "vitest";
import {
  fileNameFromDisplayName,
  fitFileName,
  MAX_NAME_BYTES,
  sanitiseFileName,
} from "./file-names";

const base64Name = (text: string) =>
  Buffer.from(text, "utf8")
    .toString("base64")
    .replace(/[^A-Za-z0-9]/g, "");

describe("sanitiseFileName", () => {
  it.each([
    ["Le Père & l'Église", "Le_Pere_lEglise"],
    ["a _ b", "a_b"],
    ["  12. La Foi  ", "12_La_Foi"],
    ["Straße", "Strasse"],
    ["Æsop Œuvre", "AEsop_OEuvre"],
    ["Жизнь", "Zhizn"],
    ["Їжак", "Yizhak"],
    ["Қазақ", "Qazaq"],
    ["Ἀγάπη", "Agapi"],
    ["ქართული", "kartuli"],
    ["\u0915\u093C\u093E\u0932", "qaal"],
    ["\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD", "shalvom"],
    ["Tiếng Việt", "Tieng_Viet"],
    ["کتاب", "ktb"],
    ["Plan.pdf", "Planpdf"],
    ["tab\there", "tab_here"],
    ["中文 abc", "abc"],
  ])("%j gives %j", (text, expected) => {
    expect(sanitiseFileName(text)).toBe(expected);
  });

  it("names a title of untransliterated script after the Base64 of its bytes", () => {
    const name = sanitiseFileName("信心的道");
    expect(name).toBe(base64Name("信心的道"));
    expect(name).toMatch(/^[A-Za-z0-9]+$/);
  });

  it("keeps the separator of a sermon's chapter and title", () => {
    expect(fileNameFromDisplayName("12 : La Foi : suite")).toBe("12_La_Foi_suite");
  });
});

describe("fitFileName", () => {
  const bytes = (text: string) => new TextEncoder().encode(text).length;

  it.each([
    ["a short name", "1_Faith"],
    ["a name of exactly the limit", "a".repeat(MAX_NAME_BYTES)],
    ["accented letters up to the limit", "é".repeat(MAX_NAME_BYTES / 2)],
  ])("keeps %s as it is", (_case, name) => {
    expect(fitFileName(name)).toBe(name);
  });

  it("cuts a 345-character title's name to the limit, the same way each time", () => {
    const name = fileNameFromDisplayName(`Tl.1 : ${"Le chemin de la foi ".repeat(17)}x`);
    expect(name.length).toBeGreaterThan(300);
    const fitted = fitFileName(name);
    expect(bytes(fitted)).toBe(MAX_NAME_BYTES);
    expect(fitted.startsWith(name.slice(0, MAX_NAME_BYTES - 9))).toBe(true);
    expect(fitted).toMatch(/_[0-9a-f]{8}$/);
    expect(fitFileName(name)).toBe(fitted);
  });

  it("gives two long names that share their start two files", () => {
    const start = "x".repeat(300);
    expect(fitFileName(`${start}_a`)).not.toBe(fitFileName(`${start}_b`));
  });

  it("cuts between characters, never inside one", () => {
    for (const ch of ["é", "€", "𝄞"]) {
      const fitted = fitFileName(`a${ch.repeat(150)}`);
      expect(bytes(fitted)).toBeLessThanOrEqual(MAX_NAME_BYTES);
      const head = fitted.slice(1, -9);
      // Whole characters only: no half of a surrogate pair, no extra bytes.
      expect(head.replaceAll(ch, "")).toBe("");
      expect(bytes(head) + bytes(ch)).toBeGreaterThan(MAX_NAME_BYTES - 10);
    }
  });
});
