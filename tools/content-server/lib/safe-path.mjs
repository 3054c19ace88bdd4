// Maps a request path below a served folder to a file, refusing anything that would leave
// the folder: "..", encoded separators, NUL bytes and symbolic links pointing outside.

import { promises as fs } from "node:fs";
import path from "node:path";

/**
 * @typedef {{ kind: "file", path: string, size: number, mtime: Date }
 *   | { kind: "refused" } | { kind: "missing" }} Resolved
 */

/**
 * @param {string} root absolute folder
 * @param {string} rawPath the part of the request path below the folder, still percent-encoded
 * @returns {Promise<Resolved>}
 */
export async function resolveInside(root, rawPath) {
  const segments = rawPath.split("/");
  /** @type {string[]} */
  const decoded = [];
  for (const raw of segments) {
    let segment;
    try {
      segment = decodeURIComponent(raw);
    } catch {
      return { kind: "refused" };
    }
    if (segment === "" || segment === "." || segment === "..") return { kind: "refused" };
    if (/[/\\\0]/.test(segment)) return { kind: "refused" };
    decoded.push(segment);
  }

  let realRoot;
  let real;
  try {
    realRoot = await fs.realpath(root);
    real = await fs.realpath(path.join(realRoot, ...decoded));
  } catch {
    return { kind: "missing" };
  }
  if (!real.startsWith(realRoot + path.sep)) return { kind: "refused" };

  const stat = await fs.stat(real).catch(() => null);
  if (!stat || !stat.isFile()) return { kind: "missing" };
  return { kind: "file", path: real, size: stat.size, mtime: stat.mtime };
}
