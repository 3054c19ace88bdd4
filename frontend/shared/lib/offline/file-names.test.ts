import { describe, expect, it } from "vitest";
import { fileNameFromDisplayName, sanitiseFileName } from "./file-names";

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
