// A real content service on 127.0.0.1 (tools/content-server) with the sample databases, plain
// files and update packages of a test.
import {
  cpSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import os from "node:os";
import path from "node:path";

import { start, type Started, waitForLine } from "./processes";
import { contentServer, resourcesDir } from "./paths";

export interface ContentService {
  url: string;
  /** Where signed database addresses point: another host, as a storage or CDN host would be. */
  storageUrl: string;
  root: string;
  dataDir: string;
  filesDir: string;
  updatesDir: string;
  /** The notifications file, read by the service on every request. */
  messagesFile: string;
  /** Replaces the notifications; a text is written as it is (one that is not JSON makes the service answer 500). */
  writeMessages(messages: unknown[] | string): void;
  server: Started;
  stop(): Promise<void>;
}

export interface ContentServiceOptions {
  /** The notifications to serve; none unless given. */
  messages?: unknown[];
  /** Obey the delivery parameters (`slow`, `stall`, `html`, `garble`, …), which the service ignores otherwise. */
  testFaults?: boolean;
}

export async function startContentService(
  options: ContentServiceOptions = {},
): Promise<ContentService> {
  const root = mkdtempSync(path.join(os.tmpdir(), "tolmar-e2e-content-"));
  const dataDir = path.join(root, "data");
  const filesDir = path.join(root, "files");
  const updatesDir = path.join(root, "updates");
  const messagesFile = path.join(root, "messages.json");
  const writeMessages = (messages: unknown[] | string) =>
    writeFileSync(
      messagesFile,
      typeof messages === "string" ? messages : JSON.stringify(messages),
    );
  writeMessages(options.messages ?? []);
  for (const dir of [dataDir, filesDir, updatesDir])
    mkdirSync(dir, { recursive: true });
  for (const lang of ["fr", "en", "es", "pt", "common"])
    cpSync(path.join(resourcesDir, lang), path.join(dataDir, lang), {
      recursive: true,
    });
  // Every language the service has beyond the installed ones (de, cn, ru, sa, in).
  for (const folder of readdirSync(path.join(resourcesDir, "served")))
    cpSync(
      path.join(resourcesDir, "served", folder),
      path.join(dataDir, folder),
      { recursive: true },
    );
  const server = start(
    process.execPath,
    [
      contentServer,
      "--port",
      "0",
      "--storage-port",
      "0",
      "--storage-host",
      "127.0.0.2",
      "--data",
      dataDir,
      "--files",
      filesDir,
      "--updates",
      updatesDir,
      "--messages",
      messagesFile,
      "--exit-on-stdin-close",
      ...(options.testFaults ? ["--test-faults"] : []),
    ],
    { env: { ...process.env, CONTENT_SERVER_SECRET: "e2e-secret" } },
  );
  const [, url] = await waitForLine(
    server,
    /listening on (http:\/\/127\.0\.0\.1:\d+)/,
  );
  const [, storageUrl] = await waitForLine(
    server,
    /storage on (http:\/\/127\.0\.0\.2:\d+)/,
  );
  return {
    url: url!,
    storageUrl: storageUrl!,
    root,
    dataDir,
    filesDir,
    updatesDir,
    messagesFile,
    writeMessages,
    server,
    async stop() {
      await server.stop();
      rmSync(root, { recursive: true, force: true });
    },
  };
}
