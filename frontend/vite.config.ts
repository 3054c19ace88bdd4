import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import path from "node:path";
import { defineConfig } from "vitest/config";
import { chunkModules } from "./scripts/chunk-modules";

export default defineConfig({
  base: "./",
  plugins: [react(), tailwindcss(), chunkModules("dist-meta/chunk-modules.json")],
  resolve: {
    alias: [
      {
        find: /^use-sync-external-store\/shim$/,
        replacement: path.resolve(
          import.meta.dirname,
          "shared/lib/hooks/sync-external-store-shim.ts",
        ),
      },
    ],
  },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    chunkSizeWarningLimit: 2000,
    // WebKit keeps no app:// response for later: a preloaded module would be fetched and
    // decompressed twice, once for the preload and once more when it is imported.
    modulePreload: false,
    rolldownOptions: {
      // The other entries share the page's modules; a release build leaves their files out.
      input: {
        index: "index.html",
        "bridge-clients": "app/hooks/bridge-clients-hook.ts",
        "pdf-exports": "app/hooks/pdf-exports-hook.ts",
      },
      output: {
        // JavaScriptCore keeps a script's whole source as 16-bit text once one character is
        // beyond Latin-1 (a language's name in its own script, an emoji in a library's message):
        // escaped, every script stays 8-bit, half the memory.
        charset: "ascii",
        entryFileNames: (chunk) =>
          chunk.name === "index" ? "assets/[name]-[hash].js" : `assets/${chunk.name}.js`,
      },
    },
  },
  test: {
    environment: "jsdom",
    include: ["**/*.test.{ts,tsx}"],
    exclude: ["node_modules", "dist"],
    setupFiles: ["./vitest.setup.ts"],
    testTimeout: 20000,
  },
});
