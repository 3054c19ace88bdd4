// A stand-in for the desktop's `xdg-open` that records its arguments, one per line, so tests see
// exactly what the program asked the desktop to open. Put `bin` first on the program's PATH.
import {
  chmodSync,
  existsSync,
  mkdtempSync,
  readFileSync,
  writeFileSync,
} from "node:fs";
import os from "node:os";
import path from "node:path";

export interface StandInOpener {
  bin: string;
  /** PATH for the program, with the stand-in first. */
  path: string;
  /** Everything the opener was called with so far. */
  calls(): string;
}

export function makeStandInOpener(): StandInOpener {
  const bin = mkdtempSync(path.join(os.tmpdir(), "tolmar-opener-"));
  const log = path.join(bin, "calls.txt");
  writeFileSync(
    path.join(bin, "xdg-open"),
    `#!/bin/sh\nfor a in "$@"; do printf '%s\\n' "$a" >> "${log}"; done\n`,
  );
  chmodSync(path.join(bin, "xdg-open"), 0o755);
  return {
    bin,
    path: `${bin}:${process.env.PATH ?? "/usr/bin:/bin"}`,
    calls: () => (existsSync(log) ? readFileSync(log, "utf8") : ""),
  };
}
