// A stand-in for the desktop's `xdg-open` that records its arguments, one per line, so tests see
// exactly what the program asked the desktop to open. Put `bin` first on the program's PATH.
// The same recorder is the desktop's handler for mail, phone and web addresses when the program's
// XDG_DATA_DIRS starts with `dataDirs`'s first entry (GIO looks handlers up there).
import {
  chmodSync,
  existsSync,
  mkdirSync,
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
  /** XDG_DATA_DIRS for the program, with the recorder as the mail, phone and web handler. */
  dataDirs: string;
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
  const applications = path.join(bin, "share/applications");
  mkdirSync(applications, { recursive: true });
  writeFileSync(
    path.join(applications, "tolmar-recorder.desktop"),
    [
      "[Desktop Entry]",
      "Type=Application",
      "Name=Recorder",
      "NoDisplay=true",
      `Exec=${path.join(bin, "xdg-open")} %u`,
      "MimeType=x-scheme-handler/mailto;x-scheme-handler/tel;x-scheme-handler/http;x-scheme-handler/https;",
      "",
    ].join("\n"),
  );
  writeFileSync(
    path.join(applications, "mimeapps.list"),
    [
      "[Default Applications]",
      ...["mailto", "tel", "http", "https"].map(
        (s) => `x-scheme-handler/${s}=tolmar-recorder.desktop`,
      ),
      "",
    ].join("\n"),
  );
  return {
    bin,
    path: `${bin}:${process.env.PATH ?? "/usr/bin:/bin"}`,
    dataDirs: `${path.join(bin, "share")}:${process.env.XDG_DATA_DIRS ?? "/usr/local/share:/usr/share"}`,
    calls: () => (existsSync(log) ? readFileSync(log, "utf8") : ""),
  };
}
