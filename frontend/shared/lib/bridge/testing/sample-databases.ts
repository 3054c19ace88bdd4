// Copies the sample content databases (built by resources/build.sh) into a test double's AppData,
// in the layout that provisioning gives them.
import { copyFileSync, existsSync, mkdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import type { NodeTransport } from "./node-transport";

export const SAMPLE_LANGUAGES = ["fr", "en", "es", "pt"] as const;

const resources = path.resolve(
  path.dirname(fileURLToPath(import.meta.url)),
  "../../../../../resources",
);

function sources(): { from: string; to: string }[] {
  return [
    ...SAMPLE_LANGUAGES.map((l) => ({
      from: path.join(resources, l, `vigil9q4x_${l}.db`),
      to: path.join(l, `vigil9q4x_${l}.db`),
    })),
    { from: path.join(resources, "common", "common.db"), to: path.join("common", "common.db") },
  ];
}

/** True once every sample database has been built. */
export function sampleDatabasesBuilt(): boolean {
  return sources().every((s) => existsSync(s.from));
}

/** Copies every sample database into the double's AppData; fails when one is missing. */
export function installSampleDatabases(transport: NodeTransport): void {
  const appData = transport.directory("AppData");
  for (const { from, to } of sources()) {
    if (!existsSync(from)) throw new Error(`sample database not built: ${from}`);
    const target = path.join(appData, to);
    mkdirSync(path.dirname(target), { recursive: true });
    copyFileSync(from, target);
  }
}
