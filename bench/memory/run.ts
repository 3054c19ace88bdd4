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

const settle = () => new Promise((r) => setTimeout(r, 3000));

const app = await launchApp();
try {
  const program = findDescendant(process.pid, "zevozad-tolmar");
  if (!program) throw new Error("the application's process was not found");
  await enterSermons(app.browser, french);
  await settle();
  const start = treeMemory(program.pid);
  console.log(
    `after start-up, sermons screen: process tree PSS ${start.pssMiB.toFixed(1)} MiB, RSS ${start.rssMiB.toFixed(1)} MiB (${describeTree(start)})`,
  );
  const words = searchWords(french.locale);
  const began = Date.now();
  let searches = 0;
  for (let i = 0; i < CHANGES || searches < SEARCHES; i++) {
    if (i < CHANGES) await changeSermon(app.browser, i * 5 + 1);
    // One search after every second sermon change.
    if (i % 2 === 1 && searches < SEARCHES)
      await searchVerses(app.browser, french, words[searches++ * 7 % words.length]!);
  }
  await settle();
  const end = treeMemory(program.pid);
  console.log(
    `after ${CHANGES} sermon changes and ${SEARCHES} verse searches (${((Date.now() - began) / 1000).toFixed(0)} s): ` +
      `process tree PSS ${end.pssMiB.toFixed(1)} MiB, RSS ${end.rssMiB.toFixed(1)} MiB (${describeTree(end)})`,
  );
  console.log(
    `memory growth (PSS): ${(end.pssMiB - start.pssMiB).toFixed(1)} MiB; RSS ${(end.rssMiB - start.rssMiB).toFixed(1)} MiB; ` +
      `private (USS) ${(end.ussMiB - start.ussMiB).toFixed(1)} MiB`,
  );
} finally {
  await app.close();
  removeHome(app.home);
}
