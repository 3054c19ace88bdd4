// Makes launchApp start its driver, and the application under it, without a network (see
// netns-driver.mjs). Needs unprivileged user and network namespaces.
import { execFileSync } from "node:child_process";
import { chmodSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const wrapper = path.join(
  path.dirname(fileURLToPath(import.meta.url)),
  "netns-driver.mjs",
);

/** Why an offline application cannot run here, or undefined when it can. */
export function offlineUnavailable(): string | undefined {
  try {
    execFileSync("unshare", ["-rn", "ip", "link", "set", "lo", "up"], {
      stdio: "ignore",
    });
    return undefined;
  } catch (error) {
    return `no network namespace for an offline run: ${String(error)}`;
  }
}

/** The env for launchApp that puts a namespaced WebKitWebDriver first on the PATH. */
export function offlineDriverEnv(): Record<string, string> {
  const pathNow = process.env.PATH ?? "/usr/bin:/bin";
  const real = execFileSync("sh", ["-c", "command -v WebKitWebDriver"], {
    env: { PATH: pathNow },
  })
    .toString()
    .trim();
  const bin = mkdtempSync(path.join(os.tmpdir(), "tolmar-offline-bin-"));
  process.on("exit", () => rmSync(bin, { recursive: true, force: true }));
  const shim = path.join(bin, "WebKitWebDriver");
  writeFileSync(
    shim,
    `#!/bin/sh\nexec "${process.execPath}" "${wrapper}" "${real}" "$@"\n`,
  );
  chmodSync(shim, 0o755);
  return { PATH: `${bin}:${pathNow}` };
}
