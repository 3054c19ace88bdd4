// A long day: at least 30 minutes of reading through the real application's screens (500 sermon
// changes, 200 verse searches, 100 language switches, 50 audio starts each followed by a seek,
// 20 PDF exports), spread over 50 rounds, with the process tree's resident and proportional set
// sizes sampled every 30 s. The figure: the growth from minute 5 to the end. Not part of
// `make test`; run after `make build`:
//   cd frontend && npx tsx ../bench/memory/soak.ts [minutes] [rounds]
// (fewer minutes and rounds only to try the script out).
import { writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { launchApp, removeHome } from "../../tests/e2e/support/app";
import { startContentService } from "../../tests/e2e/support/content-service";
import { resourcesDir } from "../../tests/e2e/support/paths";
import { exportThroughPage } from "../../tests/e2e/support/pdf-export";
import {
  keepSermonAudio,
  makeTone,
  playFromDownloadsMenu,
  seekTo,
  sermonsWithAudio,
  stopPlayer,
  waitForPlayback,
} from "../../tests/e2e/support/player";
import { makeStandInOpener } from "../../tests/e2e/support/stand-in-opener";
import {
  changeSermon,
  enterSermons,
  LANGUAGES,
  searchVerses,
  searchWords,
  switchLanguage,
} from "./actions";
import { describeTree, findDescendant, treeMemory } from "./process-tree.mjs";

const MINUTES = Number(process.argv[2] ?? 30);
const ROUNDS = Number(process.argv[3] ?? 50);
const SAMPLE_MS = 30000;
const FROM_MINUTE = 5;
const GOAL_MIB = 50;
const TRACK_SECONDS = 180;
const [english, ...others] = [LANGUAGES[1]!, LANGUAGES[0]!, LANGUAGES[2]!, LANGUAGES[3]!];

interface Sample {
  minute: number;
  rssMiB: number;
  pssMiB: number;
  where: string;
}

const content = await startContentService();
makeTone(path.join(content.filesDir, "soak.mp3"), TRACK_SECONDS, 440, 8000);
const opener = makeStandInOpener();
const app = await launchApp({
  env: { TOLMAR_CONTENT_API: content.url, PATH: opener.path },
});
const samples: Sample[] = [];
let sampler: NodeJS.Timeout | undefined;
const counts = { changes: 0, searches: 0, switches: 0, audio: 0, seeks: 0, pdf: 0 };
const began = Date.now();
try {
  const program = findDescendant(process.pid, "zevozad-tolmar");
  if (!program) throw new Error("the application's process was not found");
  const sample = () => {
    const tree = treeMemory(program.pid);
    samples.push({
      minute: (Date.now() - began) / 60000,
      rssMiB: tree.rssMiB,
      pssMiB: tree.pssMiB,
      where: describeTree(tree),
    });
    const s = samples.at(-1)!;
    console.log(
      `${s.minute.toFixed(1).padStart(5)} min  RSS ${s.rssMiB.toFixed(1)} MiB  PSS ${s.pssMiB.toFixed(1)} MiB  ${JSON.stringify(counts)}`,
    );
  };
  sample();
  sampler = setInterval(sample, SAMPLE_MS);

  await enterSermons(app.browser, english);
  const [sermon] = sermonsWithAudio(path.join(resourcesDir, "en/vigil9q4x_en.db"), 1);
  await keepSermonAudio(app, sermon!, `${content.url}/files/soak.mp3`);
  const words = new Map(LANGUAGES.map((l) => [l.code, searchWords(l.locale)]));
  let current = english;
  const readSome = async (round: number) => {
    for (let i = 0; i < 5; i++) {
      await changeSermon(app.browser, round * 3 + i);
      counts.changes++;
      if (i % 2 === 1) {
        const list = words.get(current.code)!;
        await searchVerses(app.browser, current, list[(counts.searches * 7) % list.length]!);
        counts.searches++;
      }
    }
  };
  const switchTo = async (to: typeof current) => {
    await switchLanguage(app.browser, current, to);
    current = to;
    counts.switches++;
  };

  for (let round = 0; round < ROUNDS; round++) {
    // The player's labels are the English ones the helpers know.
    if (current !== english) await switchTo(english);
    await playFromDownloadsMenu(app.browser, sermon!.title);
    await waitForPlayback(app.browser, () => true, 0.3);
    counts.audio++;
    await seekTo(app.browser, 30 + ((round * 37) % (TRACK_SECONDS - 40)));
    counts.seeks++;
    await stopPlayer(app.browser);
    await readSome(round);
    const other = others[round % others.length]!;
    await switchTo(other);
    await readSome(round + 1);
    if (round % 5 === 1 || round % 5 === 3) {
      await exportThroughPage(app.browser, "sermon", other.locale, 1 + (round % 12));
      counts.pdf++;
    }
    // Spread over the whole time: wait for this round's share of it.
    const due = began + ((round + 1) * MINUTES * 60000) / ROUNDS;
    if (Date.now() < due) await new Promise((r) => setTimeout(r, due - Date.now()));
  }
  clearInterval(sampler);
  sample();
} catch (error) {
  console.log(`stopped after ${((Date.now() - began) / 60000).toFixed(1)} min: ${String(error)}`);
  await app.saveArtifacts("soak");
  process.exitCode = 1;
} finally {
  clearInterval(sampler);
  await app.close();
  await content.stop();
  removeHome(app.home);
}

const at = samples.find((s) => s.minute >= FROM_MINUTE);
const last = samples.at(-1);
const log = path.join(os.tmpdir(), `tolmar-soak-${began}.json`);
writeFileSync(log, JSON.stringify({ counts, samples }, null, 1));
if (at && last && last !== at) {
  const growth = last.rssMiB - at.rssMiB;
  console.log(
    `long day: ${((Date.now() - began) / 60000).toFixed(1)} min, ${JSON.stringify(counts)}; samples in ${log}`,
  );
  console.log(
    `process tree RSS: ${samples[0]!.rssMiB.toFixed(1)} MiB at the start, ${at.rssMiB.toFixed(1)} MiB at minute ${at.minute.toFixed(1)}, ` +
      `${last.rssMiB.toFixed(1)} MiB at the end, peak ${Math.max(...samples.map((s) => s.rssMiB)).toFixed(1)} MiB`,
  );
  console.log(`  at minute ${at.minute.toFixed(1)}: ${at.where}`);
  console.log(`  at the end: ${last.where}`);
  console.log(
    `growth from minute ${FROM_MINUTE} to the end: RSS ${growth.toFixed(1)} MiB (goal < ${GOAL_MIB} MiB: ${growth < GOAL_MIB ? "met" : "missed"}), PSS ${(last.pssMiB - at.pssMiB).toFixed(1)} MiB`,
  );
}
