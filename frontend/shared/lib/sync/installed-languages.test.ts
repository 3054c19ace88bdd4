import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { describe, expect, it, vi } from "vitest";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import { scanInstalledLanguages } from "./installed-languages";

const transport = installNodeTransport();

function files(entries: Record<string, string[]>): void {
  const appData = transport().directory("AppData");
  for (const [folder, names] of Object.entries(entries)) {
    mkdirSync(path.join(appData, folder), { recursive: true });
    for (const name of names) writeFileSync(path.join(appData, folder, name), "");
  }
}

describe("scanInstalledLanguages", () => {
  it("names each language database by its folder and the letters of its file", async () => {
    files({
      fr: ["vigil9q4x_fr.db"],
      pt: ["vigil9q4x_PT.db", "notes.txt"],
      cn: ["vigil9q4x_zh.DB", "vigil9q4x_tw.db"],
      common: ["common.db", "vigil9q4x_xx.db"],
      es: ["readme.txt", "vigil9q4x_es.db.partial"],
      de: ["other.db"],
    });
    writeFileSync(path.join(transport().directory("AppData"), "vigil9q4x_en.db"), "");
    const codes = await scanInstalledLanguages();
    expect([...codes].sort()).toEqual(["cn-tw", "cn-zh", "fr-fr", "pt-PT"]);
  });

  it("finds nothing on a fresh installation", async () => {
    expect(await scanInstalledLanguages()).toEqual([]);
  });

  it("logs a failure and answers an empty list", async () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    files({ fr: ["vigil9q4x_fr.db"] });
    // A folder that cannot be listed; permissions do not stop root, so the refusal is injected.
    const t = transport();
    const call = t.call.bind(t);
    vi.spyOn(t, "call").mockImplementation((cmd, args) =>
      cmd === "plugin:fs|read_dir" && args.path === "fr"
        ? Promise.reject(new Error("Permission denied"))
        : call(cmd, args),
    );
    expect(await scanInstalledLanguages()).toEqual([]);
    expect(logged).toHaveBeenCalledWith(
      "Erreur lors de la récupération des langues :",
      expect.objectContaining({ message: "Permission denied" }),
    );
    logged.mockRestore();
  });
});
