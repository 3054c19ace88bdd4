// A pass-through HTTP proxy on 127.0.0.1 in front of the content service that asks it to deliver
// the databases of chosen codes in a chosen way (its delivery parameters, which the signed
// address carries on; the service must run with `testFaults`): slowly, so a test can watch a
// download while it runs, or as content that is not what it claims.
import http from "node:http";
import type { AddressInfo } from "node:net";

export interface SlowDatabaseProxy {
  url: string;
  close(): Promise<void>;
}

export interface DatabaseDeliveryProxy extends SlowDatabaseProxy {
  /** From now on the database of `code` comes with these delivery parameters (none: as it is). */
  deliver(code: string, params: Record<string, string>): void;
}

export async function startDatabaseDeliveryProxy(
  target: string,
): Promise<DatabaseDeliveryProxy> {
  const upstream = new URL(target);
  const deliveries = new Map<string, Record<string, string>>();
  const server = http.createServer((req, res) => {
    const address = new URL(req.url ?? "/", "http://proxy");
    for (const [name, value] of Object.entries(
      deliveries.get(address.pathname) ?? {},
    ))
      address.searchParams.set(name, value);
    const forward = http.request(
      {
        hostname: upstream.hostname,
        port: upstream.port,
        method: req.method,
        path: address.pathname + address.search,
        headers: req.headers,
      },
      (answer) => {
        res.writeHead(answer.statusCode ?? 502, answer.headers);
        answer.pipe(res);
        // A broken answer stays broken: the client must not see a clean end.
        answer.on("aborted", () => res.destroy());
      },
    );
    forward.on("error", () => res.destroy());
    req.pipe(forward);
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address() as AddressInfo;
  return {
    url: `http://127.0.0.1:${port}`,
    deliver(code, params) {
      deliveries.set(`/api/${code}/download-url`, params);
    },
    close: () =>
      new Promise<void>((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}

export async function startSlowDatabaseProxy(
  target: string,
  codes: string[],
  bytesPerSecond: number,
): Promise<SlowDatabaseProxy> {
  const proxy = await startDatabaseDeliveryProxy(target);
  for (const code of codes)
    proxy.deliver(code, { slow: String(bytesPerSecond) });
  return proxy;
}
