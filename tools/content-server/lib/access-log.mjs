// One line per request on standard output, written when the answer is done or the client
// went away.

/**
 * Signatures are short-lived keys to a file; they stay out of the log.
 * @param {string} url
 */
export function redactUrl(url) {
  return url.replace(/([?&]sig=)[^&]*/g, "$1-");
}

/**
 * @param {import("node:http").IncomingMessage} req
 * @param {import("node:http").ServerResponse} res
 * @param {(line: string) => void} write
 */
export function logWhenDone(req, res, write) {
  const started = process.hrtime.bigint();
  res.once("close", () => {
    const ms = Number(process.hrtime.bigint() - started) / 1e6;
    const outcome = res.writableFinished ? String(res.statusCode) : `${res.statusCode} aborted`;
    const url = JSON.stringify(redactUrl(req.url ?? "")).slice(1, -1);
    write(
      `${new Date().toISOString()} ${req.socket.remoteAddress ?? "-"} "${req.method} ${url}" ` +
        `${outcome} ${ms.toFixed(1)}ms`,
    );
  });
}
