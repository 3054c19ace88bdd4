import { describe, expect, it } from "vitest";
import { capitaliseWords, linkCaption, linkExtension, linkFileName } from "./link-files";

describe("verse link captions", () => {
  const audio = { type: "audio", content: "écouter le passage", fileName: "Tl01 verset 3" };
  const pdf = { type: "pdf", content: "notes d'étude", fileName: "Tl01 notes" };

  it.each([
    ["an audio link alone", audio, 1, 1, "Télécharger Écouter Le Passage"],
    ["a document alone: its file name follows", pdf, 1, 1, "Télécharger Notes D'étude(Tl01 Notes)"],
    ["one of several: its position follows", audio, 1, 3, "Télécharger Écouter Le Passage(1)"],
    ["a document of several", pdf, 3, 3, "Télécharger Notes D'étude(Tl01 Notes)(3)"],
    [
      "missing text and file name count as empty",
      { type: "document", content: null, fileName: null },
      1,
      1,
      "Télécharger ()",
    ],
  ])("%s", (_, link, position, count, expected) => {
    expect(linkCaption(link, position, count, "Télécharger")).toBe(expected);
  });

  it("capitalises the first letter of each word only", () => {
    expect(capitaliseWords("écouter LE passage (notes)")).toBe("Écouter LE Passage (Notes)");
  });
});

describe("verse link files", () => {
  it.each([
    ["audio", "mp3"],
    ["video", "mp4"],
    ["pdf", "pdf"],
    ["document", "pdf"],
  ])("type %s is kept as %s", (type, ext) => {
    expect(linkExtension(type)).toBe(ext);
  });

  it.each([
    ["its file name, sanitised", "Tl01 verset 3", "https://m.org/a/x.mp3", "Tl01_verset_3"],
    [
      "without one, its address's last segment",
      null,
      "https://m.org/v/tl12-construction.mp4",
      "tl12construction",
    ],
    ["a blank one counts as none", "  ", "https://m.org/v/Clip%20one.mp4?x=1", "Clip_one"],
  ])("a link is kept under %s", (_, fileName, url, expected) => {
    expect(linkFileName({ fileName, url })).toBe(expected);
  });
});
