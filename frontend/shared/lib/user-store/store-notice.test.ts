// @vitest-environment node
import { rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import i18next from "i18next";
import { describe, expect, it, vi } from "vitest";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import { settingSet } from "./client";
import { tellStoreNotice } from "./store-notice";

const bridge = installNodeTransport();

async function told(language: string): Promise<string[]> {
  const texts: string[] = [];
  await tellStoreNotice((text) => texts.push(text), i18next.getFixedT(language));
  return texts;
}

describe("the store's notice", () => {
  it.each([
    ["en", /^Your saved reading places, .* in the file user-store\.corrupt-\d{8}-\d{6}\.sqlite, /],
    [
      "fr",
      /^Vos positions de lecture, .* dans le fichier user-store\.corrupt-\d{8}-\d{6}\.sqlite, /,
    ],
  ])("is told once in %s when a broken store was moved aside", async (language, text) => {
    await settingSet("kept", 1);
    bridge().userStore.close();
    writeFileSync(path.join(bridge().directory("AppData"), "user", "user-store.sqlite"), "junk");
    const first = await told(language);
    expect(first).toHaveLength(1);
    expect(first[0]).toMatch(text);
    expect(await told(language)).toEqual([]);
  });

  it("tells nothing of a sound store, and only logs a failed call", async () => {
    expect(await told("en")).toEqual([]);
    bridge().userStore.close();
    // A file where the store's folder should be: the store cannot open at all.
    const folder = path.join(bridge().directory("AppData"), "user");
    rmSync(folder, { recursive: true });
    writeFileSync(folder, "not a folder");
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(await told("en")).toEqual([]);
    expect(log).toHaveBeenCalledWith(
      "Cannot ask the user store for its notice:",
      expect.any(Error),
    );
    log.mockRestore();
  });
});
