import fs from "node:fs";
import js from "@eslint/js";
import globals from "globals";
import { createNodeResolver, importX } from "eslint-plugin-import-x";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

// Imports run one way: shared → features → frame → app. Shared code knows nothing above it (and
// its plain modules nothing of its widgets); a feature never reaches into another feature.
const features = fs
  .readdirSync(new URL("./features", import.meta.url), { withFileTypes: true })
  .filter((entry) => entry.isDirectory())
  .map((entry) => entry.name);
const layerZones = [
  {
    target: "./shared",
    from: ["./features", "./frame", "./app"],
    message: "shared code may not depend on features, the frame or the app",
  },
  { target: "./shared/lib", from: "./shared/ui", message: "shared/lib may not depend on widgets" },
  { target: "./features", from: ["./frame", "./app"], message: "features sit below the frame" },
  { target: "./frame", from: "./app", message: "the frame sits below the app" },
  ...features.map((feature) => ({
    target: `./features/${feature}`,
    from: "./features",
    except: [`./${feature}`],
    message: "a feature never imports another feature: move what they share to shared/",
  })),
];

export default tseslint.config(
  { ignores: ["dist", "dist-meta", "node_modules", "public"] },
  {
    extends: [js.configs.recommended, ...tseslint.configs.recommended],
    files: ["**/*.{ts,tsx}"],
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    plugins: { "react-hooks": reactHooks, "import-x": importX },
    settings: {
      "import-x/resolver-next": [
        createNodeResolver({ extensions: [".ts", ".tsx", ".d.ts", ".js", ".json"] }),
      ],
    },
    rules: {
      ...reactHooks.configs.recommended.rules,
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_" }],
      "import-x/no-restricted-paths": [
        "error",
        { basePath: import.meta.dirname, zones: layerZones },
      ],
      // An import the rule cannot resolve would slip past the zones above.
      "import-x/no-unresolved": ["error", { ignore: ["^virtual:", "\\?"] }],
    },
  },
);
