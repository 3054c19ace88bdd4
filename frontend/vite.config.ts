import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { defineConfig } from "vitest/config";

export default defineConfig({
  base: "./",
  plugins: [react(), tailwindcss()],
  build: {
    outDir: "dist",
    emptyOutDir: true,
    chunkSizeWarningLimit: 2000,
    rolldownOptions: {
      // The second entry shares the page's modules; a release build leaves its file out.
      input: { index: "index.html", "bridge-clients": "core/bridge/clients-hook.ts" },
      output: {
        entryFileNames: (chunk) =>
          chunk.name === "bridge-clients" ? "assets/bridge-clients.js" : "assets/[name]-[hash].js",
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
