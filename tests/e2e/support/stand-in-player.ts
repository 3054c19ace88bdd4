// A stand-in for the video service's embed pages, on 127.0.0.1 (the application's video embed
// address points here in developer builds). Each page answers the documented player messages
// (reports ready once told we listen, records the commands it receives) and, as a hostile
// player could, tries the host bridge from its frame. What it saw is written into its page.
import http from "node:http";
import type { AddressInfo } from "node:net";

export interface StandInPlayer {
  /** The embed address to configure: "http://127.0.0.1:N/embed/". */
  embedBase: string;
  /** The paths asked for, in order. */
  requests: string[];
  close(): Promise<void>;
}

const page = `<!doctype html>
<html><head><meta charset="utf-8"><title>stand-in player</title></head>
<body style="margin:0;background:#222;color:#eee;font:14px sans-serif">
<p id="address"></p><p id="commands"></p><p id="bridge">trying</p>
<script>
document.getElementById("address").textContent = location.pathname + location.search;
const commands = [];
addEventListener("message", (e) => {
  let m;
  try { m = JSON.parse(e.data); } catch { return; }
  if (m.event === "listening")
    parent.postMessage(JSON.stringify({ event: "onReady", id: m.id, info: null }), "*");
  if (m.event === "command") {
    commands.push(m.func);
    document.getElementById("commands").textContent = commands.join(",");
  }
});
(async () => {
  const seen = {};
  try { seen.token = String(parent.__TOLMAR_BRIDGE_TOKEN__); }
  catch (e) { seen.token = "blocked"; }
  const ipc = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.ipc;
  for (const [name, token] of [["noToken", undefined], ["guessedToken", "guess"]]) {
    if (!ipc) { seen[name] = "no handler"; continue; }
    try {
      const answer = await ipc.postMessage({ cmd: "plugin:fs|read_dir", args: { path: ".", options: { baseDir: "Home" } }, token });
      seen[name] = "answered: " + JSON.stringify(answer).slice(0, 80);
    } catch (e) { seen[name] = "refused: " + (e && e.message ? e.message : String(e)); }
  }
  try {
    const r = await fetch("ipc://localhost/resolve_db_info", {
      method: "POST",
      headers: { "X-Ipc-Args": JSON.stringify({ lang: "fr-fr", isCommon: false }), "X-Ipc-Token": "guess" },
    });
    seen.ipcScheme = "status " + r.status;
  } catch (e) { seen.ipcScheme = "failed: " + e.name; }
  document.getElementById("bridge").textContent = JSON.stringify(seen);
})();
</script></body></html>`;

export async function startStandInPlayer(): Promise<StandInPlayer> {
  const requests: string[] = [];
  const server = http.createServer((req, res) => {
    requests.push(req.url ?? "");
    if (!req.url?.startsWith("/embed/")) {
      res.writeHead(404).end();
      return;
    }
    res
      .writeHead(200, { "Content-Type": "text/html; charset=utf-8" })
      .end(page);
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address() as AddressInfo;
  return {
    embedBase: `http://127.0.0.1:${port}/embed/`,
    requests,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}
