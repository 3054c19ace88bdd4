// Renders the application's own artwork (landing picture, avatar, portrait) from the SVG drawings
// below into public/images/. The results are kept in the repository; run this again after
// changing a drawing: `node scripts/make-artwork.mjs`.
import { writeFile, rename } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import sharp from "sharp";

const outDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../public/images");

const rays = (cx, cy, count, inner, outer, spread) =>
  Array.from({ length: count }, (_, i) => {
    const a = Math.PI + (Math.PI * (i + 0.5)) / count;
    const b = a + spread;
    const p = (r, t) => `${(cx + r * Math.cos(t)).toFixed(1)},${(cy + r * Math.sin(t)).toFixed(1)}`;
    return `<polygon points="${p(inner, a)} ${p(outer, a)} ${p(outer, b)} ${p(inner, b)}"/>`;
  }).join("");

// An open book seen from the front, its spine at (cx, cy), `w` wide.
const openBook = (cx, cy, w, page, edge) => {
  const h = w * 0.36;
  const half = w / 2;
  return `
  <path d="M${cx},${cy} C${cx - half * 0.4},${cy - h * 0.35} ${cx - half * 0.8},${cy - h * 0.3} ${cx - half},${cy - h * 0.12}
           L${cx - half},${cy + h * 0.7} C${cx - half * 0.8},${cy + h * 0.5} ${cx - half * 0.4},${cy + h * 0.5} ${cx},${cy + h * 0.8} Z" fill="${page}"/>
  <path d="M${cx},${cy} C${cx + half * 0.4},${cy - h * 0.35} ${cx + half * 0.8},${cy - h * 0.3} ${cx + half},${cy - h * 0.12}
           L${cx + half},${cy + h * 0.7} C${cx + half * 0.8},${cy + h * 0.5} ${cx + half * 0.4},${cy + h * 0.5} ${cx},${cy + h * 0.8} Z" fill="${page}"/>
  <path d="M${cx},${cy} L${cx},${cy + h * 0.8}" stroke="${edge}" stroke-width="${w * 0.012}"/>
  ${[0.18, 0.3, 0.42]
    .map(
      (t) => `
  <path d="M${cx - half * 0.85},${cy + h * t} C${cx - half * 0.55},${cy + h * (t - 0.12)} ${cx - half * 0.3},${cy + h * (t - 0.1)} ${cx - half * 0.1},${cy + h * (t + 0.02)}" stroke="${edge}" stroke-width="${w * 0.008}" fill="none" opacity="0.5"/>
  <path d="M${cx + half * 0.1},${cy + h * (t + 0.02)} C${cx + half * 0.3},${cy + h * (t - 0.1)} ${cx + half * 0.55},${cy + h * (t - 0.12)} ${cx + half * 0.85},${cy + h * t}" stroke="${edge}" stroke-width="${w * 0.008}" fill="none" opacity="0.5"/>`,
    )
    .join("")}`;
};

const landing = `<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="564" viewBox="0 0 1080 564">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#1b2257"/>
      <stop offset="0.45" stop-color="#3b3f8f"/>
      <stop offset="0.72" stop-color="#c0707a"/>
      <stop offset="0.86" stop-color="#f2b45a"/>
      <stop offset="1" stop-color="#f7d98b"/>
    </linearGradient>
    <radialGradient id="glow" cx="540" cy="400" r="360" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#fff6d0" stop-opacity="0.95"/>
      <stop offset="0.35" stop-color="#ffd98a" stop-opacity="0.45"/>
      <stop offset="1" stop-color="#ffd98a" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <rect width="1080" height="564" fill="url(#sky)"/>
  <g fill="#fff3c4" opacity="0.09">${rays(540, 400, 24, 60, 760, 0.05)}</g>
  <rect width="1080" height="564" fill="url(#glow)"/>
  <circle cx="540" cy="400" r="58" fill="#fff4cf"/>
  <path d="M0,420 C160,360 300,380 430,410 C560,440 700,360 860,380 C960,392 1030,410 1080,400 L1080,564 L0,564 Z" fill="#3a4a7a" opacity="0.85"/>
  <path d="M0,470 C140,430 290,450 420,470 C580,495 720,440 880,450 C980,456 1040,470 1080,465 L1080,564 L0,564 Z" fill="#2a335f"/>
  <path d="M0,520 C200,500 380,512 540,520 C700,528 880,505 1080,515 L1080,564 L0,564 Z" fill="#1c2347"/>
  <g opacity="0.9">${openBook(540, 455, 300, "#fbf3df", "#b9925a")}</g>
  <g fill="#fff" opacity="0.8">
    <circle cx="120" cy="60" r="1.6"/><circle cx="210" cy="110" r="1.2"/><circle cx="330" cy="40" r="1.4"/>
    <circle cx="760" cy="70" r="1.5"/><circle cx="880" cy="120" r="1.1"/><circle cx="980" cy="50" r="1.6"/>
    <circle cx="60" cy="150" r="1"/><circle cx="1030" cy="170" r="1.2"/><circle cx="640" cy="30" r="1"/>
  </g>
</svg>`;

const avatar = `<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2f3d8f"/>
      <stop offset="1" stop-color="#2c6d8e"/>
    </linearGradient>
  </defs>
  <rect width="256" height="256" fill="url(#bg)"/>
  <g fill="#f3c85e" opacity="0.85">${rays(128, 150, 9, 40, 130, 0.12)}</g>
  <circle cx="128" cy="142" r="26" fill="#ffe7a3"/>
  ${openBook(128, 150, 170, "#fdf8ec", "#b9925a")}
</svg>`;

const portrait = `<svg xmlns="http://www.w3.org/2000/svg" width="600" height="800" viewBox="0 0 600 800">
  <defs>
    <radialGradient id="halo" cx="300" cy="260" r="420" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#fbe3a6"/>
      <stop offset="0.45" stop-color="#d99a5b"/>
      <stop offset="1" stop-color="#2d3470"/>
    </radialGradient>
  </defs>
  <rect width="600" height="800" fill="url(#halo)"/>
  <g fill="#fff1c8" opacity="0.25">${rays(300, 260, 14, 120, 700, 0.09)}</g>
  <g fill="#1f2347">
    <circle cx="300" cy="250" r="62"/>
    <path d="M170,560 C175,420 225,340 300,335 C375,340 425,420 430,560 Z"/>
    <path d="M215,430 C150,380 120,310 140,260 C150,245 168,250 170,268 C170,320 205,370 250,400 Z"/>
    <path d="M180,540 L420,540 L450,600 L150,600 Z"/>
    <path d="M215,600 L385,600 L365,800 L235,800 Z"/>
  </g>
  <g opacity="0.95">${openBook(300, 520, 190, "#fdf6e3", "#8d6b3e")}</g>
</svg>`;

const works = [
  ["1080X564.png", landing, (s) => s.png({ compressionLevel: 9, palette: false })],
  ["logo-ptolmar3.jpeg", avatar, (s) => s.jpeg({ quality: 90, mozjpeg: true })],
  ["photo-prophete.jpg", portrait, (s) => s.jpeg({ quality: 86, mozjpeg: true })],
];

for (const [name, svg, encode] of works) {
  const target = path.join(outDir, name);
  const bytes = await encode(sharp(Buffer.from(svg), { density: 96 }).flatten()).toBuffer();
  const partial = `${target}.tmp`;
  await writeFile(partial, bytes);
  await rename(partial, target);
  console.log(`artwork: ${name} (${bytes.length} bytes)`);
}
