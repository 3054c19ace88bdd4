// A private X display of a given size.
import { spawn } from "node:child_process";

import { endWithTest, type Started } from "./processes";

export interface Display extends Started {
  name: string;
}

export function startXvfb(width = 1920, height = 1080): Promise<Display> {
  return new Promise((resolve, reject) => {
    // -displayfd: Xvfb picks a free display and writes its number on fd 3.
    const child = spawn(
      "Xvfb",
      [
        "-displayfd",
        "3",
        "-screen",
        "0",
        `${width}x${height}x24`,
        "-nolisten",
        "tcp",
        "-noreset",
      ],
      { stdio: ["ignore", "ignore", "pipe", "pipe"] },
    );
    let output = "";
    child.stderr?.on("data", (d: Buffer) => (output += d.toString()));
    const fd3 = child.stdio[3] as NodeJS.ReadableStream;
    let number = "";
    fd3.on("data", (d: Buffer) => {
      number += d.toString();
      if (!number.includes("\n")) return;
      resolve({
        name: `:${number.trim()}`,
        child,
        output: () => output,
        async stop() {
          // A display ended by a signal has no exit code, and no second "exit" to wait for.
          if (child.exitCode === null && child.signalCode === null) {
            child.kill("SIGTERM");
            await new Promise((r) => child.once("exit", r));
          }
        },
      });
    });
    child.once("exit", (code) =>
      reject(new Error(`Xvfb ended (${code}): ${output}`)),
    );
  });
}
