// The sample sermon pictures (resources/content/images-language.sql), as bytes.
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const source = path.resolve(
  path.dirname(fileURLToPath(import.meta.url)),
  "../../../../../resources/content/images-language.sql",
);

/** "colombe" (PNG 320×180), "rayons" (JPEG 320×180), "vagues", "tl-9". */
export function samplePicture(name: string): Uint8Array {
  const sql = readFileSync(source, "utf8");
  const hex = new RegExp(`\\('${name}', X'([0-9a-f]+)'\\)`).exec(sql)?.[1];
  if (!hex) throw new Error(`no sample picture ${name}`);
  return new Uint8Array(Buffer.from(hex, "hex"));
}
