// Writes which source modules each script of the build holds, beside the build (not in it), so
// tests and benchmarks can tell what a screen has loaded from the files the host served.
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import type { Plugin } from "vite";

export function chunkModules(file: string): Plugin {
  let root = process.cwd();
  return {
    name: "chunk-modules",
    apply: "build",
    configResolved(config) {
      root = config.root;
    },
    generateBundle(_options, bundle) {
      const map: Record<string, string[]> = {};
      for (const output of Object.values(bundle))
        if (output.type === "chunk")
          map[output.fileName] = Object.keys(output.modules).map((id) =>
            path.relative(root, id.replace(/^\0/, "")),
          );
      const target = path.resolve(root, file);
      mkdirSync(path.dirname(target), { recursive: true });
      writeFileSync(target, JSON.stringify(map, null, 1));
    },
  };
}
