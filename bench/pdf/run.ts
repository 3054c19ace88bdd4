// PDF export benchmark: sermons of 300 and 1,500 verses in Latin script (the page's pdfmake
// renderer, standard fonts) and in Cyrillic (the host's Pango renderer), each exported several
// times through the page's test hook the way the printer icon exports; the host's and the web
// process's resident memory during the largest export of each. Run after `make build`:
//   cd frontend && npx tsx ../bench/pdf/run.ts [runs] [sizes, e.g. "300" or "300,1500"]
import { execFileSync } from "node:child_process";
import {
  copyFileSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  rmSync,
  statSync,
} from "node:fs";
import os from "node:os";
import path from "node:path";

import Database from "better-sqlite3";

import { downloadLocation } from "../../frontend/shared/lib/offline/download-paths";
import { pdfPageCount } from "../../frontend/shared/lib/pdf/testing/poppler";
import { sermonPdfName } from "../../frontend/features/sermons/pdf/export-sermon-pdf";
import { launchApp, removeHome } from "../../tests/e2e/support/app";
import { startContentService } from "../../tests/e2e/support/content-service";
import { repoRoot } from "../../tests/e2e/support/paths";
import { exportThroughPage } from "../../tests/e2e/support/pdf-export";
import { makeStandInOpener } from "../../tests/e2e/support/stand-in-opener";

const RUNS = Number(process.argv[2] ?? 5);
// The sermons exported: 300 verses (sermon 1) and 1,500 (sermon 2).
const SIZES = [300, 1500];
const sizes = (process.argv[3] ?? SIZES.join(",")).split(",").map(Number);
if (!sizes.every((n) => SIZES.includes(n)))
  throw new Error(`sizes are among ${SIZES.join(", ")}`);

// The verses of the generated database, in Russian: the same markup (bold, emphasis, breaks).
const RUSSIAN = [
  "Свет не шумит, и всё же все его видят.",
  "Кто идёт медленно, тоже придёт, если не остановится.",
  "Сеятель выходит рано, пока жара не сделала землю твёрдой.",
  "Лампа у окна дрожит на ветру, но <b>пламя не дрожит</b>.",
  "Вера — не воскресное чувство; она остаётся и в понедельник утром.",
  "Скрытое не потеряно; оно ждёт, чтобы его нашли.",
  "Зерно созрело, когда колос склоняет голову.",
  "Ждать — не значит сидеть сложа руки: <em>ждать — значит быть готовым</em>.",
  "Пастух оставляет остальных в укрытии и идёт искать ту, которой нет.",
  "Всякий дом начинается с того, чего не видно: с основания.",
  "Голос поднялся посреди города, над шумом торговцев.",
  "Ночные часы кажутся долгими тому, кто считает (но не тому, кто молится).",
  "Вдали петух возвещает то, чего глаз ещё не видит.",
  "Масло готовят днём, а не тогда, когда наступила ночь.",
  "Не мерьте свою веру на 100 % своих сил, ни величиной своих бед.",
  "Пусть каждый дом будет светильником в своём квартале.",
];

function makeDatabases(dir: string): { latin: string; cyrillic: string } {
  const latin = path.join(dir, "latin.db");
  const cyrillic = path.join(dir, "cyrillic.db");
  execFileSync(path.join(repoRoot, "tools/make-large-db/make-large-db.sh"), [
    latin,
    "2",
    "1500",
  ]);
  // Sermon 1 keeps 300 verses, sermon 2 all 1,500; both have the same picture.
  let db = new Database(latin);
  db.exec(
    "DELETE FROM verses WHERE sermon_id = 1 AND number > 300; UPDATE sermons SET cover = 'colombe';",
  );
  db.close();
  copyFileSync(latin, cyrillic);
  db = new Database(cyrillic);
  db.exec("CREATE TEMP TABLE ru (k INTEGER PRIMARY KEY, p TEXT NOT NULL)");
  const insert = db.prepare("INSERT INTO ru (k, p) VALUES (?, ?)");
  RUSSIAN.forEach((p, k) => insert.run(k, p));
  db.exec(`
    UPDATE verses SET
      content = (SELECT p FROM ru WHERE k = (sermon_id * 31 + number * 17) % 16) || ' '
        || (SELECT p FROM ru WHERE k = (sermon_id * 7 + number * 13 + 5) % 16)
        || CASE WHEN number % 3 = 0 THEN '<br>' || (SELECT p FROM ru WHERE k = (sermon_id + number) % 16) ELSE '' END,
      title = CASE WHEN title IS NOT NULL THEN 'Часть ' || (number / 25 + 1) END;
    UPDATE sermons SET chapter = 'Свет ' || number, title = 'Проповедь ' || number,
      sub_title = 'Собрание', similar_sermon = 'См. также проповедь Tl.' || (number + 1) || '.';`);
  db.close();
  return { latin, cyrillic };
}

function processes(): { pid: number; comm: string; ppid: number }[] {
  return readdirSync("/proc")
    .filter((e) => /^\d+$/.test(e))
    .flatMap((e) => {
      try {
        const stat = readFileSync(`/proc/${e}/stat`, "utf8");
        const comm = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
        const ppid = Number(
          stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1],
        );
        return [{ pid: Number(e), comm, ppid }];
      } catch {
        return [];
      }
    });
}

/** The application's host process and its web processes, found below this benchmark's own. */
function ourProcesses(): { host: number; web: number[] } {
  const all = processes();
  const below = new Set([process.pid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const p of all)
      if (below.has(p.ppid) && !below.has(p.pid)) {
        below.add(p.pid);
        grown = true;
      }
  }
  const mine = all.filter((p) => below.has(p.pid));
  const host = mine.find((p) => p.comm === "zevozad-tolmar")?.pid ?? 0;
  // The sandboxed web process hangs below a helper of the host's, not the host itself.
  const web = mine
    .filter((p) => p.comm.startsWith("WebKitWebProces"))
    .map((p) => p.pid);
  return { host, web };
}

function rssMiB(pid: number): number {
  try {
    const kib = /VmRSS:\s+(\d+)/.exec(
      readFileSync(`/proc/${pid}/status`, "utf8"),
    )?.[1];
    return Number(kib ?? 0) / 1024;
  } catch {
    return 0;
  }
}

/** CPU time (user and system) a process has used so far, in milliseconds. */
function cpuMs(pid: number): number {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    // utime and stime, fields 14 and 15 of stat, in clock ticks of 10 ms.
    return (Number(fields[11]) + Number(fields[12])) * 10;
  } catch {
    return 0;
  }
}

const median = (xs: number[]) =>
  [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)] ?? NaN;
const round = (x: number) => Math.round(x);

const work = mkdtempSync(path.join(os.tmpdir(), "tolmar-pdf-bench-"));
const made = Date.now();
const { latin, cyrillic } = makeDatabases(work);
console.log(`databases made in ${Date.now() - made} ms`);
const content = await startContentService();
// Served as two languages the program fetches when first asked: de-de and ru-ru.
copyFileSync(latin, path.join(content.dataDir, "de/vigil9q4x_de.db"));
copyFileSync(cyrillic, path.join(content.dataDir, "ru/vigil9q4x_ru.db"));
const opener = makeStandInOpener();
const app = await launchApp({
  env: { TOLMAR_CONTENT_API: content.url, PATH: opener.path },
});
try {
  const { host } = ourProcesses();
  // The page's process may be replaced; the largest one is the page's.
  const webRss = () => Math.max(0, ...ourProcesses().web.map(rssMiB));
  const cases = [
    {
      script: "Latin",
      renderer: "pdfmake (page)",
      locale: "de-de",
      chapters: ["Parole", "Chemin"],
    },
    {
      script: "Cyrillic",
      renderer: "Pango + Cairo (host)",
      locale: "ru-ru",
      chapters: ["Свет 1", "Свет 2"],
    },
  ];
  for (const c of cases) {
    // Fetches the language's database and loads the renderer: not part of the figures.
    await exportThroughPage(app.browser, "sermon", c.locale, 1);
    for (const verses of sizes) {
      const index = SIZES.indexOf(verses);
      const number = index + 1;
      const times: number[] = [];
      const peak = { host: 0, web: 0 };
      const before = { host: rssMiB(host), web: webRss() };
      const cpu = () =>
        cpuMs(host) +
        ourProcesses().web.reduce((sum, pid) => sum + cpuMs(pid), 0);
      const cpuBefore = cpu();
      for (let run = 0; run < RUNS; run++) {
        const sampler = setInterval(() => {
          peak.host = Math.max(peak.host, rssMiB(host));
          peak.web = Math.max(peak.web, webRss());
        }, 50);
        try {
          times.push(
            await exportThroughPage(app.browser, "sermon", c.locale, number),
          );
        } finally {
          clearInterval(sampler);
        }
      }
      const name = sermonPdfName(c.chapters[index]!, c.locale);
      const file = path.join(
        app.downloadsDir,
        downloadLocation(c.locale, "Sermons", name, "pdf").path,
      );
      console.log(
        JSON.stringify({
          script: c.script,
          renderer: c.renderer,
          verses,
          runs: RUNS,
          clickToFileMsMedian: round(median(times)),
          clickToFileMsMax: round(Math.max(...times)),
          cpuMsPerExport: round((cpu() - cpuBefore) / RUNS),
          pages: pdfPageCount(file),
          fileKiB: round(statSync(file).size / 1024),
          hostRssMiB: `${round(before.host)} → peak ${round(peak.host)}`,
          webRssMiB: `${round(before.web)} → peak ${round(peak.web)}`,
          loadAverage: os.loadavg()[0]!.toFixed(1),
        }),
      );
    }
  }
} finally {
  await app.close();
  await content.stop();
  removeHome(app.home);
  rmSync(opener.bin, { recursive: true, force: true });
  rmSync(work, { recursive: true, force: true });
}
