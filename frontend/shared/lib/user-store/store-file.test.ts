// @vitest-environment node
// The user store's file behind the bridge double: where it lies, what survives a restart, what
// happens to a broken one and to one of an older version.
import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import Database from "better-sqlite3";
import { describe, expect, it } from "vitest";
import { exists, mkdir, remove, writeFile } from "../bridge/fs";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import { scanInstalledLanguages } from "../sync/installed-languages";
import { migrationSteps } from "../bridge/testing/user-store-file";
import {
  markPut,
  readingGet,
  readingLast,
  readingSet,
  settingGet,
  settingSet,
  storeStatus,
} from "./client";
import { mark } from "./testing/sample-mark";

const bridge = installNodeTransport();
const storeDir = () => path.join(bridge().directory("AppData"), "user");
/** A new run of the program on the same home. */
const restart = () => bridge().userStore.close();
const storeFile = () => path.join(storeDir(), "user-store.sqlite");

describe("the store file", () => {
  it("lives in <AppData>/user under a name the language scan never takes for a database", async () => {
    await settingSet("reader.text_size", 3);
    expect(existsSync(storeFile())).toBe(true);
    expect(readdirSync(storeDir()).filter((f) => f.endsWith(".db"))).toEqual([]);
    const db = new Database(storeFile(), { readonly: true });
    expect(db.pragma("journal_mode", { simple: true })).toBe("wal");
    expect(db.pragma("user_version", { simple: true })).toBe(migrationSteps().at(-1)!.version);
    db.close();
  });

  it("keeps everything across a restart", async () => {
    await settingSet("player.speed", 1.5);
    await readingSet("fr-fr", 12, 8);
    restart();
    expect(await settingGet("player.speed")).toBe(1.5);
    expect(await readingLast("fr-fr")).toMatchObject({ sermon: 12, verse: 8 });
  });

  it.each<[string, () => void]>([
    [
      "a file that is not a database",
      () => writeFileSync(storeFile(), "this is not a database, it only lies where one should"),
    ],
    [
      "a database with a broken page",
      () => {
        const bytes = readFileSync(storeFile());
        bytes.fill(0xa5, 4096 + 8, 8192);
        writeFileSync(storeFile(), bytes);
      },
    ],
  ])("moves %s aside with its journal files, starts anew and says so once", async (_, spoil) => {
    for (let i = 0; i < 200; i++) await settingSet(`kept.${i}`, "a value to fill a page or two");
    restart();
    spoil();
    writeFileSync(`${storeFile()}-wal`, "what a writer left");
    const spoiled = readFileSync(storeFile());
    expect(await settingGet("kept.1")).toBeNull();
    const { notice } = await storeStatus();
    expect(notice).toMatchObject({ kind: "moved_aside" });
    expect(notice!.file).toMatch(/^user-store\.corrupt-\d{8}-\d{6}\.sqlite$/);
    expect(readFileSync(path.join(storeDir(), notice!.file))).toEqual(spoiled);
    expect(readFileSync(path.join(storeDir(), `${notice!.file}-wal`), "utf8")).toBe(
      "what a writer left",
    );
    expect(await storeStatus()).toEqual({ notice: null });
    restart();
    expect(await storeStatus()).toEqual({ notice: null });
  });

  it("takes a version-1 file up to the current version, keeping what it holds", async () => {
    const [first] = migrationSteps();
    mkdirSync(storeDir(), { recursive: true });
    const old = new Database(storeFile());
    old.exec(first!.sql);
    old.exec(`INSERT INTO settings VALUES ('player.speed', '1.25');
      INSERT INTO reading VALUES ('fr-fr', 4, 9, 1, 1700000000000, 1);
      PRAGMA user_version = 1;`);
    old.close();
    expect(await settingGet("player.speed")).toBe(1.25);
    expect(await readingGet("fr-fr", 4)).toEqual({ verse: 9, read: true, updated: 1700000000000 });
    expect(await markPut(mark())).toMatchObject({ id: mark().id });
  });
});

describe("the store's folder", () => {
  it.each(["user/user-store.sqlite", "user/backups/x.sqlite", "fr/../user/x"])(
    "is out of the file operations' reach: %s",
    async (rel) => {
      await settingSet("kept", 1);
      await expect(exists(rel, { baseDir: "AppData" })).rejects.toThrow(
        "the user store's folder is the host's alone",
      );
    },
  );

  it.each(["user", ""])("is never removed, nor a folder above it: %j", async (rel) => {
    await settingSet("kept", 1);
    await expect(remove(rel, { baseDir: "AppData", recursive: true })).rejects.toThrow(
      "it would take the user store along",
    );
    bridge().userStore.close();
    expect(await settingGet("kept")).toBe(1);
  });
});

it("leaves the scan for installed languages as it was", async () => {
  await mkdir("fr", { baseDir: "AppData", recursive: true });
  await writeFile("fr/vigil9q4x_fr.db", new Uint8Array([1]), { baseDir: "AppData" });
  await settingSet("kept", 1);
  expect(await scanInstalledLanguages()).toEqual(["fr-fr"]);
});
