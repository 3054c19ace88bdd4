// Renders the flag images the front end shows, as JPEG files under public/images/drapeau/, from
// the flag-icons SVGs. A code is the part of a content locale code before the hyphen; "en"
// (English) shows the United Kingdom's flag. Files newer than their source are left alone, so a
// build with the flags in place costs only a few file checks.
import { mkdir, readFile, stat, writeFile, rename } from "node:fs/promises";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const outDir = path.resolve(here, "../public/images/drapeau");
const svgDir = path.join(
  path.dirname(createRequire(import.meta.url).resolve("flag-icons/package.json")),
  "flags/4x3",
);

const FLAG_CODES = `ao ar bd be bf bi bj bo br bw ca cd cf cg ci cl cm cn co cr cu cv de ec en
es et fj fr ga gh gn gq gw hn ht hu id ie il in ir it jp ke kh kr lr ls mg ml mw mx my mz ng nl no
pg ph pl pt py ro ru rw sa sn td tg th tn tr tz ug us ve vn za zm zw`.split(/\s+/);

// Codes that are not a country's ISO code.
const sourceCountry = { en: "gb" };

// 4:3, twice the largest size shown, so the flags stay sharp on dense screens.
const width = 160;
const height = 120;

async function mtime(file) {
  try {
    return (await stat(file)).mtimeMs;
  } catch {
    return -1;
  }
}

async function renderFlag(code, scriptTime) {
  const source = path.join(svgDir, `${sourceCountry[code] ?? code}.svg`);
  const target = path.join(outDir, `${code}.jpg`);
  const targetTime = await mtime(target);
  if (targetTime >= (await mtime(source)) && targetTime >= scriptTime) return false;

  const svg = await readFile(source);
  // Loaded only when a flag is out of date: loading the image library is most of a no-op run.
  const { default: sharp } = await import("sharp");
  const jpeg = await sharp(svg, { density: 300 })
    .resize(width, height, { fit: "fill" })
    .flatten({ background: "#ffffff" })
    .jpeg({ quality: 88, mozjpeg: true })
    .toBuffer();
  // Written beside the target and renamed, so an interrupted build never leaves half a file.
  const partial = `${target}.${process.pid}.tmp`;
  await writeFile(partial, jpeg);
  await rename(partial, target);
  return true;
}

async function main() {
  await mkdir(outDir, { recursive: true });
  const scriptTime = await mtime(fileURLToPath(import.meta.url));
  const made = await Promise.all(FLAG_CODES.map((code) => renderFlag(code, scriptTime)));
  const count = made.filter(Boolean).length;
  console.log(
    count === 0
      ? `flags: ${FLAG_CODES.length} up to date`
      : `flags: ${count} of ${FLAG_CODES.length} rendered into ${path.relative(process.cwd(), outDir)}`,
  );
}

main().catch((error) => {
  console.error("flags:", error);
  process.exit(1);
});
