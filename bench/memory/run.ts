// Memory growth benchmark: the application's whole process tree (host, web process, network
// process), its proportional set size after start-up and after 200 sermon changes and 100 verse
// searches through the screens, with each process's share. Run after `make build`:
//   cd frontend && npx tsx ../bench/memory/run.ts [changes] [searches]
import { launchApp, removeHome } from "../../tests/e2e/support/app";
import {
  changeSermon,
  enterSermons,
  LANGUAGES,
  searchVerses,
  searchWords,
} from "./actions";
import {
  describeTree,
  findDescendant,
  treeMemory,
} from "./process-tree.mjs";

const CHANGES = Number(process.argv[2] ?? 200);
const SEARCHES = Number(process.argv[3] ?? 100);
const french = LANGUAGES[0]!;

// The web process frees garbage lazily: the same pause before both readings, long enough for the
// collector to run once the driver stops.
const settle = () => new Promise((r) => setTimeout(r, 10000));

const app = await launchApp();
// What the page holds: counts that would grow with a leak in the page (nodes left behind, timing
// entries never cleared, media elements never dropped).
const pageCounts = () =>
  app.browser.execute(
    () =>
      `${document.getElementsByTagName("*").length} elements, ${performance.getEntries().length} timing entries, ` +
      `${document.querySelectorAll("audio, video").length} media elements`,
  );
try {
  const program = findDescendant(process.pid, "zevozad-tolmar");
  if (!program) throw new Error("the application's process was not found");
  await enterSermons(app.browser, french);
  await settle();
  const start = treeMemory(program.pid);
  console.log(
    `after start-up, sermons screen: process tree PSS ${start.pssMiB.toFixed(1)} MiB, RSS ${start.rssMiB.toFixed(1)} MiB, ` +
      `anonymous ${start.anonMiB.toFixed(1)} MiB (${describeTree(start)}); page: ${await pageCounts()}`,
  );
  const words = searchWords(french.locale);
  const began = Date.now();
  let searches = 0;
  for (let i = 0; i < CHANGES || searches < SEARCHES; i++) {
    if (i < CHANGES) await changeSermon(app.browser, i * 5 + 1);
    // One search after every second sermon change.
    if (i % 2 === 1 && searches < SEARCHES)
      await searchVerses(app.browser, french, words[searches++ * 7 % words.length]!);
    // Growth that levels off is a cache filling; growth that keeps on is a leak.
    if ((i + 1) % 50 === 0) {
      const now = treeMemory(program.pid);
      console.log(
        `after ${i + 1} rounds: anonymous ${now.anonMiB.toFixed(1)} MiB, PSS ${now.pssMiB.toFixed(1)} MiB; page: ${await pageCounts()}`,
      );
    }
  }
  await settle();
  const end = treeMemory(program.pid);
  console.log(
    `after ${CHANGES} sermon changes and ${SEARCHES} verse searches (${((Date.now() - began) / 1000).toFixed(0)} s): ` +
      `process tree PSS ${end.pssMiB.toFixed(1)} MiB, RSS ${end.rssMiB.toFixed(1)} MiB, anonymous ${end.anonMiB.toFixed(1)} MiB ` +
      `(${describeTree(end)}); page: ${await pageCounts()}`,
  );
  console.log(
    `memory growth (PSS): ${(end.pssMiB - start.pssMiB).toFixed(1)} MiB; RSS ${(end.rssMiB - start.rssMiB).toFixed(1)} MiB; ` +
      `private (USS) ${(end.ussMiB - start.ussMiB).toFixed(1)} MiB; anonymous ${(end.anonMiB - start.anonMiB).toFixed(1)} MiB`,
  );
} finally {
  await app.close();
  removeHome(app.home);
}
