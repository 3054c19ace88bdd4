// Export and import through the bridge double: a real user store file, real files under Downloads.
import { readFileSync, rmSync } from "node:fs";
import path from "node:path";
import { describe, expect, it } from "vitest";
import { languageDatabase } from "../../../shared/lib/bridge/testing/fixture-databases";
import { installNodeTransport } from "../../../shared/lib/bridge/testing/test-bridge";
import { MarksFileError } from "../../../shared/lib/marks/marks-file";
import { marksList, markPut } from "../../../shared/lib/user-store/client";
import { mark } from "../../../shared/lib/user-store/testing/sample-mark";
import { exportMarksFile, exportMarksMarkdown, marksFileName } from "./marks-export";
import { importMarksText } from "./marks-import";

const bridge = installNodeTransport();
const NOW = new Date(Date.UTC(2027, 0, 3, 9));

const MARKS = [
  mark({ id: "a", note: "À relire", created: 1, updated: 5 }),
  mark({
    id: "b",
    kind: "bookmark",
    sermon: 12,
    verse: 8,
    start: 0,
    end: 0,
    quote: "",
    before: "",
    after: "",
    color: null,
  }),
  mark({
    id: "c",
    lang: "ru-ru",
    quote: "Свет",
    before: "",
    after: "",
    start: 0,
    end: 4,
    placed: false,
  }),
];

const downloaded = (relative: string) =>
  readFileSync(path.join(bridge().directory("Download"), relative), "utf8");

/** A new home: the store file and its folder gone, as on a machine never used. */
function freshHome() {
  bridge().userStore.close();
  rmSync(path.join(bridge().directory("AppData"), "user"), { recursive: true, force: true });
}

describe("exporting and importing marks", () => {
  it("gives back exactly the same marks in a new home, and adds nothing the second time", async () => {
    for (const m of MARKS) await markPut(m);
    const before = await marksList();
    const { path: file, count } = await exportMarksFile("fr-fr", NOW);
    expect(count).toBe(3);
    expect(file).toMatch(new RegExp(`/Marks/${marksFileName(NOW)}\\.json$`));
    const text = downloaded(file);

    freshHome();
    expect(await marksList()).toEqual([]);
    expect(await importMarksText(text)).toEqual({ added: 3, skipped: 0 });
    expect(await marksList()).toEqual(before);
    expect(await importMarksText(text)).toEqual({ added: 0, skipped: 3 });
    expect(await marksList()).toEqual(before);
  });

  it("refuses a file that is not a marks file, importing nothing", async () => {
    await expect(importMarksText('{"notes": []}')).rejects.toBeInstanceOf(MarksFileError);
    expect(await marksList()).toEqual([]);
  });

  it("writes Markdown with the sermons' titles from their databases", async () => {
    languageDatabase(
      bridge(),
      "fr",
      "INSERT INTO sermons (id, number, chapter, title) VALUES (1, 1, 'Tl.1', 'Lumière');",
    );
    await markPut(MARKS[0]!);
    const file = await exportMarksMarkdown("fr-fr", NOW);
    expect(file).toMatch(/\/Marks\/marks-2027-01-03\.md$/);
    const text = downloaded(file);
    expect(text).toContain("## Lumière (Tl.1)");
    expect(text).toContain("> la Parole");
    expect(text).toContain("À relire");
  });
});
