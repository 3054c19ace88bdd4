// A signed update from the local content service: installed and restarted into; a tampered
// package refused with the installed program left as it was.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import {
  copyFileSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  symlinkSync,
  writeFileSync,
} from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe } from "node:test";

import { launchApp, removeHome, type RunningApp } from "./support/app";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import { startCall } from "./support/page-bridge";
import {
  nextProgram,
  packRelease,
  program,
  resourcesDir,
} from "./support/paths";
import { eventually, scenario } from "./support/scenario";

const sha = (file: string) =>
  createHash("sha256").update(readFileSync(file)).digest("hex");

/** The program installed where its user can write, beside its resources. */
function installCopy(root: string): string {
  const bin = path.join(root, "bin");
  mkdirSync(bin, { recursive: true });
  copyFileSync(program, path.join(bin, "zevozad-tolmar"));
  execFileSync("chmod", ["755", path.join(bin, "zevozad-tolmar")]);
  symlinkSync(resourcesDir, path.join(bin, "resources"));
  return path.join(bin, "zevozad-tolmar");
}

describe("signed updates", () => {
  let content: ContentService;
  let app: RunningApp | undefined;
  let keys = "";
  let root = "";
  let env: Record<string, string> = {};

  before(async () => {
    content = await startContentService();
    keys = mkdtempSync(path.join(os.tmpdir(), "tolmar-e2e-keys-"));
    root = mkdtempSync(path.join(os.tmpdir(), "tolmar-e2e-install-"));
    execFileSync(
      "minisign",
      ["-G", "-W", "-p", `${keys}/test.pub`, "-s", `${keys}/test.key`],
      {
        stdio: "ignore",
      },
    );
    env = {
      TOLMAR_CONTENT_API: content.url,
      TOLMAR_UPDATE_ENDPOINTS: `${content.url}/update/prophet-tolmar/prophet-tolmar/{{target}}-{{arch}}/{{current_version}}`,
      TOLMAR_UPDATE_PUBKEY: readFileSync(`${keys}/test.pub`).toString("base64"),
    };
    // The next release, packed and signed as a release would be.
    execFileSync("bash", [
      packRelease,
      "--program",
      nextProgram,
      "--version",
      "1.2.0",
      "--secret-key",
      `${keys}/test.key`,
      "--base-url",
      `${content.url}/updates`,
      "--out",
      content.updatesDir,
      "--notes",
      "Next release",
    ]);
    const arch =
      os.arch() === "x64"
        ? "x86_64"
        : os.arch() === "arm64"
          ? "aarch64"
          : os.arch();
    copyFileSync(
      path.join(content.updatesDir, `zevozad-tolmar-1.2.0-linux-${arch}.json`),
      path.join(content.updatesDir, "manifest.json"),
    );
  });
  after(async () => {
    await app?.close();
    await content?.stop();
    if (app) removeHome(app.home);
    rmSync(keys, { recursive: true, force: true });
    rmSync(root, { recursive: true, force: true });
  });

  scenario(
    "a tampered package is refused and nothing changes",
    () => app,
    async () => {
      const installed = installCopy(path.join(root, "tampered"));
      const before = sha(installed);
      const manifest = JSON.parse(
        readFileSync(path.join(content.updatesDir, "manifest.json"), "utf8"),
      );
      const original = path.join(
        content.updatesDir,
        path.basename(new URL(manifest.url).pathname),
      );
      const tampered = Buffer.from(readFileSync(original));
      tampered[tampered.length - 100] ^= 0xff;
      writeFileSync(`${original}.tampered`, tampered);
      writeFileSync(
        path.join(content.updatesDir, "manifest.json"),
        JSON.stringify({ ...manifest, url: `${manifest.url}.tampered` }),
      );
      try {
        app = await launchApp({ program: installed, env });
        const update = await app.invoke<{ rid: number; version: string }>(
          "plugin:updater|check",
        );
        assert.equal(update.version, "1.2.0");
        await assert.rejects(
          app.invoke("plugin:updater|download_and_install", {
            rid: update.rid,
          }),
          /signature/i,
        );
        assert.equal(
          sha(installed),
          before,
          "the installed program is untouched",
        );
      } finally {
        writeFileSync(
          path.join(content.updatesDir, "manifest.json"),
          JSON.stringify(manifest),
        );
        await app?.close();
        if (app) removeHome(app.home);
        app = undefined;
      }
    },
  );

  scenario(
    "a signed update is installed and the program restarts into it",
    () => app,
    async () => {
      const installed = installCopy(path.join(root, "good"));
      app = await launchApp({ program: installed, env });
      const update = await app.invoke<{
        rid: number;
        version: string;
        currentVersion: string;
      }>("plugin:updater|check");
      assert.deepEqual(
        [update.version, update.currentVersion],
        ["1.2.0", "1.1.3"],
      );
      assert.equal(
        await app.invoke("plugin:updater|download_and_install", {
          rid: update.rid,
        }),
        null,
      );
      assert.equal(
        sha(installed),
        sha(nextProgram),
        "the new release replaced the installed program",
      );
      // The restart replaces the process; the driver loses its session, the output goes on.
      await startCall(
        app.browser,
        "restart",
        "plugin:process|restart",
        {},
      ).catch(() => undefined);
      try {
        await eventually(
          async () => app!.output(),
          (out) => out.includes("⬆️ App updated (version changed)"),
          "the restarted program provisions for its new version",
          20000,
        );
      } finally {
        // The restarted program is no longer the driver's session: stop it by its path.
        spawnSync("pkill", ["-f", installed]);
      }
    },
  );
});
