// @vitest-environment node
// The linter's import rule, run as `make test` runs it, on imports planted in each layer.
import path from "node:path";
import { fileURLToPath } from "node:url";
import { ESLint } from "eslint";
import { describe, expect, it } from "vitest";

const root = path.dirname(fileURLToPath(import.meta.url));
const eslint = new ESLint({ cwd: root });

/** The import rule's complaints about `from` importing `target` (both relative to frontend/). */
async function complaints(from: string, target: string): Promise<string[]> {
  let importPath = path.posix.relative(path.posix.dirname(from), target);
  if (!importPath.startsWith(".")) importPath = `./${importPath}`;
  const [result] = await eslint.lintText(
    `import * as planted from "${importPath}";\nvoid planted;\n`,
    {
      filePath: path.join(root, from),
    },
  );
  return (result?.messages ?? [])
    .filter((m) => m.ruleId?.startsWith("import-x/"))
    .map((m) => m.message);
}

describe("imports run one way: shared → features → frame → app", () => {
  it.each([
    ["shared/lib/html/planted.ts", "frame/layout/app-layout.tsx"],
    ["shared/lib/data/planted.ts", "features/sermons/queries/sermons.ts"],
    ["shared/ui/dialogs/planted.ts", "app/router.tsx"],
    ["shared/lib/player/planted.ts", "shared/ui/dialogs/alert-store.ts"],
    ["features/hymns/planted.ts", "features/sermons/queries/sermons.ts"],
    ["features/landing/planted.ts", "frame/sidebar/app-sidebar.tsx"],
    ["frame/header/planted.ts", "app/root-layout.tsx"],
  ])("refuses %s importing %s", async (from, target) => {
    expect(await complaints(from, target)).toEqual([
      expect.stringMatching(/^Unexpected path .* imported in restricted zone/),
    ]);
  });

  it.each([
    ["app/planted.ts", "frame/layout/app-layout.tsx"],
    ["frame/menus/planted.ts", "features/sermons/verse-search/verse-search-dialog.tsx"],
    ["features/sermons/reader/planted.ts", "features/sermons/queries/sermons.ts"],
    ["features/hymns/planted.ts", "shared/ui/dialogs/alert-store.ts"],
    ["shared/ui/dialogs/planted.ts", "shared/lib/html/sanitize.ts"],
  ])("lets %s import %s", async (from, target) => {
    expect(await complaints(from, target)).toEqual([]);
  });

  it("refuses an import it cannot resolve, which would otherwise slip past the rule", async () => {
    expect(
      await complaints("shared/lib/html/planted.ts", "shared/lib/html/no-such-file.ts"),
    ).toEqual([expect.stringMatching(/^Unable to resolve path/)]);
  });
});
