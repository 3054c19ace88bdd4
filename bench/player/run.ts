// Long-track benchmark: a 20-minute MP3 started ten times from disk (media server) and ten times
// from the content service, each start followed by a seek to 10 s before the end. Run after
// `make build`:
//   cd frontend && npx tsx ../bench/player/run.ts
import path from "node:path";

import { launchApp, removeHome } from "../../tests/e2e/support/app";
import { startContentService } from "../../tests/e2e/support/content-service";
import { resourcesDir } from "../../tests/e2e/support/paths";
import {
  keepSermonAudio,
  makeTone,
  playFromDownloadsMenu,
  recordWithoutFile,
  seekTo,
  sermonsWithAudio,
  stopPlayer,
  waitForPlayback,
} from "../../tests/e2e/support/player";

const LONG_SECONDS = 1200;
const TARGET = LONG_SECONDS - 10;
const RUNS = 10;

const median = (xs: number[]) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)]! : NaN;
};
const round = (x: number, digits = 3) => Number(x.toFixed(digits));

const content = await startContentService();
const made = Date.now();
makeTone(path.join(content.filesDir, "long.mp3"), LONG_SECONDS, 300, 8000);
console.log(`20-minute MP3 made in ${Date.now() - made} ms`);
const app = await launchApp({ env: { TOLMAR_CONTENT_API: content.url } });
try {
  await app.browser.execute(() => {
    window.location.hash = "#/sermons";
  });
  const [keptSermon, remoteSermon] = sermonsWithAudio(
    path.join(resourcesDir, "en/vigil9q4x_en.db"),
    2,
  ) as [{ id: number; title: string }, { id: number; title: string }];
  const url = `${content.url}/files/long.mp3`;
  await keepSermonAudio(app, keptSermon, url);
  await recordWithoutFile(app.browser, remoteSermon, url);
  const mediaBase = (await app.browser.execute(
    () =>
      (window as unknown as { __TOLMAR_SETTINGS__: { mediaBase?: string } })
        .__TOLMAR_SETTINGS__.mediaBase ?? "",
  )) as string;

  const kinds = [
    { name: "disk (media server)", title: keptSermon.title, prefix: mediaBase },
    { name: "content service", title: remoteSermon.title, prefix: url },
  ];
  for (const kind of kinds) {
    let starts = 0;
    const startMs: number[] = [];
    const seekMs: number[] = [];
    const seekError: number[] = [];
    const driftError: number[] = [];
    for (let run = 0; run < RUNS; run++) {
      const began = Date.now();
      await playFromDownloadsMenu(app.browser, kind.title);
      try {
        await waitForPlayback(app.browser, (s) => s.startsWith(kind.prefix), 0);
        starts += 1;
        startMs.push(Date.now() - began);
        const seek = await seekTo(app.browser, TARGET);
        seekMs.push(seek.ms);
        seekError.push(Math.abs(seek.landed - TARGET));
        // Where the pipeline is one second on, against where it should be.
        driftError.push(
          Math.abs(seek.later - seek.landed - seek.laterMs / 1000),
        );
      } catch (error) {
        console.log(
          `${kind.name}: run ${run + 1} did not start: ${String(error)}`,
        );
      }
      await stopPlayer(app.browser);
    }
    console.log(
      JSON.stringify({
        source: kind.name,
        starts: `${starts}/${RUNS}`,
        startMsMedian: median(startMs),
        startMsMax: Math.max(...startMs),
        seekMsMedian: round(median(seekMs), 1),
        seekMsMax: round(Math.max(...seekMs), 1),
        seekErrorMaxS: round(Math.max(...seekError)),
        positionOneSecondLaterErrorMaxS: round(Math.max(...driftError)),
      }),
    );
  }
} finally {
  await app.close();
  await content.stop();
  removeHome(app.home);
}
