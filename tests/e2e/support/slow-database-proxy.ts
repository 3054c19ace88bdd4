// A pass-through HTTP proxy on 127.0.0.1 in front of the content service that asks it to send
// the databases of chosen codes slowly (its `slow` delivery parameter, which the signed address
// carries on), so a test can watch a database download while it runs.
import http from "node:http";
import type { AddressInfo } from "node:net";

export interface SlowDatabaseProxy {
  url: string;
  close(): Promise<void>;
}

export async function startSlowDatabaseProxy(
  target: string,
  codes: string[],
  bytesPerSecond: number,
): Promise<SlowDatabaseProxy> {
  const upstream = new URL(target);
  const slowed = new Set(codes.map((c) => `/api/${c}/download-url`));
  const server = http.createServer((req, res) => {
    const address = new URL(req.url ?? "/", "http://proxy");
    if (slowed.has(address.pathname))
      address.searchParams.set("slow", String(bytesPerSecond));
    const forward = http.request(
      {
        hostname: upstream.hostname,
        port: upstream.port,
        method: req.method,
        path: address.pathname + address.search,
        // The Host header stays the proxy's, so the signed addresses lead back through it.
        headers: req.headers,
      },
      (answer) => {
        res.writeHead(answer.statusCode ?? 502, answer.headers);
        answer.pipe(res);
      },
    );
    forward.on("error", () => res.destroy());
    req.pipe(forward);
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address() as AddressInfo;
  return {
    url: `http://127.0.0.1:${port}`,
    close: () =>
      new Promise<void>((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}
