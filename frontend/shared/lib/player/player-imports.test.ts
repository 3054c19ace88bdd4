// @vitest-environment node
// The player is part of the first screen, so what it imports statically loads at start-up: the
// look-ups of kept copies and of neighbour tracks (file naming, the download history, the data
// layer), the listening memory, the media controls and the sleep timer's fade must come only
// through their dynamic imports.
import { existsSync, readFileSync } from "node:fs";
import path from "node:path";
import ts from "typescript";
import { describe, expect, it } from "vitest";

const here = import.meta.dirname;
const front = path.resolve(here, "../../..");

/** The modules and packages a file imports for their values (type-only imports left out). */
function staticImports(file: string): string[] {
  const source = ts.createSourceFile(file, readFileSync(file, "utf8"), ts.ScriptTarget.Latest);
  const specifiers: string[] = [];
  for (const statement of source.statements) {
    if (ts.isImportDeclaration(statement)) {
      if (statement.importClause?.isTypeOnly) continue;
      specifiers.push((statement.moduleSpecifier as ts.StringLiteral).text);
    } else if (ts.isExportDeclaration(statement) && statement.moduleSpecifier) {
      if (statement.isTypeOnly) continue;
      specifiers.push((statement.moduleSpecifier as ts.StringLiteral).text);
    }
  }
  return specifiers.map((specifier) => {
    if (!specifier.startsWith(".")) return specifier;
    const base = path.resolve(path.dirname(file), specifier);
    const found = ["", ".ts", ".tsx"].map((ext) => base + ext).find((f) => existsSync(f));
    if (!found) throw new Error(`${file}: cannot find ${specifier}`);
    return found;
  });
}

/** Every module reached from `entry` through static imports, as paths from the front end's root. */
function reachable(entry: string): Set<string> {
  const seen = new Set<string>();
  const queue = [entry];
  for (let file = queue.pop(); file !== undefined; file = queue.pop()) {
    const name = path.isAbsolute(file) ? path.relative(front, file) : file;
    if (seen.has(name)) continue;
    seen.add(name);
    if (path.isAbsolute(file) && /\.tsx?$/.test(file)) queue.push(...staticImports(file));
  }
  return seen;
}

describe("the player's static imports", () => {
  const reached = reachable(path.join(here, "audio-player-provider.tsx"));

  it("reach its own parts", () => {
    expect(reached).toContain("shared/lib/player/use-track-source.ts");
    expect(reached).toContain("shared/lib/player/player-lookups.ts");
  });

  it.each([
    "shared/lib/player/resolve-source.ts",
    "shared/lib/player/neighbour-track.ts",
    "shared/lib/offline/offline-files.ts",
    "shared/lib/offline/file-names.ts",
    "shared/lib/offline/download-history.ts",
    "shared/lib/data/open-database.ts",
    "transliteration",
    "zod",
    // After the first screen, or with the first track: the listening memory and the user store,
    // the desktop's media controls, the sleep timer's fade.
    "shared/lib/player/listening-memory.ts",
    "shared/lib/player/track-key.ts",
    "shared/lib/user-store/client.ts",
    "shared/lib/player/use-media-session.ts",
    "shared/lib/bridge/mpris.ts",
    "shared/lib/player/sleep-fade.tsx",
    "shared/lib/player/sleep-timer.ts",
  ])("leave out %s", (module) => {
    expect(reached).not.toContain(module);
  });
});
