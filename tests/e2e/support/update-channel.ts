// An update channel on the local content service: a test signing key, the next release packed
// and signed as a release is, and copies of the program installed where their user can write.
import { execFileSync } from "node:child_process";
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

import type { ContentService } from "./content-service";
import { nextProgram, packRelease, program, resourcesDir } from "./paths";

export interface Manifest {
  version: string;
  url: string;
  [key: string]: unknown;
}

export interface UpdateChannel {
  /** The program's environment: the content service, its update endpoint and the test key. */
  env: Record<string, string>;
  /** The manifest as packed. */
  manifest: Manifest;
  /** The platform signed into releases for this machine, e.g. "linux-x86_64". */
  platform: string;
  /** Serves `manifest` from now on (a changed address, a tampered package…). */
  serve(manifest: Manifest): void;
  /** A copy of the package with one byte changed, and its address. */
  tamperedUrl(): string;
  /**
   * The package's signature (the .minisig text) with `comment` as its trusted comment, made with
   * the channel's key, or with another key that the program does not know.
   */
  signature(comment: string, key?: "channel" | "stranger"): string;
  /** The program installed in a fresh folder of its own, beside its resources. */
  installCopy(name: string): string;
  remove(): void;
}

export const sha = (file: string) =>
  createHash("sha256").update(readFileSync(file)).digest("hex");

/** Packs the next release (1.2.0) with a fresh test key and serves its manifest. */
export function openUpdateChannel(content: ContentService): UpdateChannel {
  const keys = mkdtempSync(path.join(os.tmpdir(), "tolmar-e2e-keys-"));
  const root = mkdtempSync(path.join(os.tmpdir(), "tolmar-e2e-install-"));
  for (const name of ["test", "stranger"])
    execFileSync(
      "minisign",
      ["-G", "-W", "-p", `${keys}/${name}.pub`, "-s", `${keys}/${name}.key`],
      { stdio: "ignore" },
    );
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
  const manifest = JSON.parse(
    readFileSync(
      path.join(content.updatesDir, `zevozad-tolmar-1.2.0-linux-${arch}.json`),
      "utf8",
    ),
  ) as Manifest;
  const serve = (m: Manifest) =>
    writeFileSync(
      path.join(content.updatesDir, "manifest.json"),
      JSON.stringify(m),
    );
  serve(manifest);
  const packageFile = path.join(
    content.updatesDir,
    path.basename(new URL(manifest.url).pathname),
  );
  let signatures = 0;
  return {
    env: {
      TOLMAR_CONTENT_API: content.url,
      TOLMAR_UPDATE_ENDPOINTS: `${content.url}/update/prophet-tolmar/prophet-tolmar/{{target}}-{{arch}}/{{current_version}}`,
      TOLMAR_UPDATE_PUBKEY: readFileSync(`${keys}/test.pub`).toString("base64"),
    },
    manifest,
    platform: `linux-${arch}`,
    serve,
    tamperedUrl() {
      const tampered = Buffer.from(readFileSync(packageFile));
      tampered[tampered.length - 100] ^= 0xff;
      writeFileSync(`${packageFile}.tampered`, tampered);
      return `${manifest.url}.tampered`;
    },
    signature(comment: string, key: "channel" | "stranger" = "channel") {
      const out = path.join(keys, `signature-${++signatures}.minisig`);
      execFileSync("minisign", [
        "-S",
        "-s",
        `${keys}/${key === "channel" ? "test" : "stranger"}.key`,
        "-m",
        packageFile,
        "-x",
        out,
        "-t",
        comment,
      ]);
      return readFileSync(out, "utf8");
    },
    installCopy(name: string) {
      const bin = path.join(root, name, "bin");
      mkdirSync(bin, { recursive: true });
      copyFileSync(program, path.join(bin, "zevozad-tolmar"));
      execFileSync("chmod", ["755", path.join(bin, "zevozad-tolmar")]);
      symlinkSync(resourcesDir, path.join(bin, "resources"));
      return path.join(bin, "zevozad-tolmar");
    },
    remove() {
      rmSync(keys, { recursive: true, force: true });
      rmSync(root, { recursive: true, force: true });
    },
  };
}
