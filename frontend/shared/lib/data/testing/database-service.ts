// A content service on 127.0.0.1 that signs an address and serves a language database from it,
// with the test double of the host, for the tests of database downloads and opens.
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { afterEach, beforeEach, type MockInstance, vi } from "vitest";
import { databaseBytes, LANGUAGE_SCHEMA } from "../../bridge/testing/fixture-databases";
import { type LocalServer, startLocalServer } from "../../bridge/testing/local-http-server";
import {
  clearContentApiBase,
  installNodeTransport,
  setContentApiBase,
} from "../../bridge/testing/test-bridge";

export const CONTENT = databaseBytes(
  `${LANGUAGE_SCHEMA} INSERT INTO sermons (id, number, chapter, title) VALUES (1, 1, 'C', 'Downloaded');`,
);

interface Behaviour {
  signedStatus?: number;
  fileStatus?: number;
  contentLength?: boolean;
  /** Bytes a chunk; the body is sent in pieces with a pause between them. */
  chunk?: number;
  /** Served instead of the database. */
  body?: Uint8Array;
}

/** Installs the service and the test double around every test; call at a file's top. */
export function installDatabaseService() {
  const transport = installNodeTransport();
  const live = {
    server: undefined as unknown as LocalServer,
    /** How the service answers; reset before every test. */
    behaviour: {} as Behaviour,
    logged: undefined as unknown as MockInstance<typeof console.error>,
  };

  beforeEach(async () => {
    live.behaviour = {};
    const server = await startLocalServer((_req, res, url) => {
      const behaviour = live.behaviour;
      if (url.pathname.endsWith("/download-url")) {
        res.statusCode = behaviour.signedStatus ?? 200;
        res.setHeader("Content-Type", "application/json");
        res.end(JSON.stringify({ download_url: `${server.url}/files${url.pathname}.db` }));
        return;
      }
      res.statusCode = behaviour.fileStatus ?? 200;
      const body = behaviour.body ?? CONTENT;
      if (behaviour.contentLength !== false) res.setHeader("Content-Length", body.length);
      const size = behaviour.chunk ?? body.length;
      let offset = 0;
      const next = () => {
        if (res.destroyed) return;
        if (offset >= body.length) return void res.end();
        res.write(body.subarray(offset, offset + size));
        offset += size;
        setTimeout(next, 5);
      };
      next();
    });
    live.server = server;
    setContentApiBase(server.url);
    live.logged = vi.spyOn(console, "error").mockImplementation(() => {});
  });

  afterEach(async () => {
    live.logged.mockRestore();
    clearContentApiBase();
    await live.server.close();
  });

  const dbFile = () => path.join(transport().directory("AppData"), "fr", "vigil9q4x_fr.db");
  return {
    transport,
    live,
    dbFile,
    address: () => `${live.server.url}/api/fr-fr/download-url`,
    installFile: (content: string | Uint8Array) => {
      mkdirSync(path.dirname(dbFile()), { recursive: true });
      writeFileSync(dbFile(), content);
    },
    loggedTexts: () => live.logged.mock.calls.map((args) => args.map(String).join(" ")),
    databaseCalls: () => transport().callsOf("download_database"),
    fileRequests: () => live.server.requests.filter((r) => r.startsWith("/files/")),
  };
}
