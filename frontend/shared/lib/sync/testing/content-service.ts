// A content service on 127.0.0.1 in the content API's forms, for synchronisation tests: release
// records, signed database addresses and the database files, each changeable by the test.
import type { ReleaseRecord } from "../../api/content-api";
import { startLocalServer, type LocalServer } from "../../bridge/testing/local-http-server";

export interface ContentService extends LocalServer {
  /** Answer of ".../langue-releases/all-new-updates"; a number answers that HTTP status. */
  releases: ReleaseRecord[] | number;
  /** Database files by name: "common" or a content locale code such as "es-es". */
  databases: Map<string, Uint8Array>;
  /** Bytes a chunk when a database is sent; the whole file at once when absent. */
  chunk?: number;
}

export async function startContentService(): Promise<ContentService> {
  const server = await startLocalServer((_req, res, url) => {
    // The handler reads the object the test changes; requests come only once it exists.
    const parts = url.pathname.split("/").filter(Boolean);
    if (parts[0] === "api" && parts[2] === "langue-releases") {
      if (typeof service.releases === "number") {
        res.statusCode = service.releases;
        res.end();
        return;
      }
      res.setHeader("Content-Type", "application/json");
      res.end(JSON.stringify(service.releases));
      return;
    }
    if (parts[0] === "api" && parts[2] === "download-url") {
      res.setHeader("Content-Type", "application/json");
      res.end(JSON.stringify({ download_url: `${server.url}/files/${parts[1]}` }));
      return;
    }
    const bytes = parts[0] === "files" ? service.databases.get(parts[1] ?? "") : undefined;
    if (!bytes) {
      res.statusCode = 404;
      res.end();
      return;
    }
    res.setHeader("Content-Length", bytes.length);
    const size = service.chunk ?? bytes.length;
    let offset = 0;
    const next = () => {
      if (res.destroyed || !bytes) return;
      if (offset >= bytes.length) return void res.end();
      res.write(bytes.subarray(offset, offset + size));
      offset += size;
      setTimeout(next, 5);
    };
    next();
  });
  const service: ContentService = Object.assign(server, {
    releases: [] as ReleaseRecord[] | number,
    databases: new Map<string, Uint8Array>(),
    chunk: undefined,
  });
  return service;
}
