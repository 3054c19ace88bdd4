import path from "node:path";
import { fileURLToPath } from "node:url";

export const repoRoot = path.resolve(
  path.dirname(fileURLToPath(import.meta.url)),
  "../../..",
);
export const buildDir =
  process.env.TOLMAR_BUILD_DIR ?? path.join(repoRoot, "build");
export const program = path.join(buildDir, "zevozad-tolmar");
export const nextProgram = path.join(buildDir, "zevozad-tolmar-next");
export const packRelease = path.join(
  repoRoot,
  "tools/pack-release/pack-release.sh",
);
export const artifactsDir = path.join(buildDir, "e2e-artifacts");
export const contentServer = path.join(
  repoRoot,
  "tools/content-server/content-server.mjs",
);
export const resourcesDir = path.join(repoRoot, "resources");
