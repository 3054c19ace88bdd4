// Long-track benchmark: a 20-minute MP3 started ten times from disk (loopback server) and ten
// times from the content service, each start followed by a seek to 10 s before the end. Run after
// `make build`:
//   cd frontend && npx tsx ../bench/player/run.ts
import path from "node:path";

import type { Browser } from "../../tests/e2e/support/app";
import { startAppWithContent } from "../../tests/e2e/support/app-with-content";
import { resourcesDir } from "../../tests/e2e/support/paths";
import { eventually } from "../../tests/e2e/support/scenario";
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
const RUNS = Number(process.argv[2] ?? 10);

const median = (xs: number[]) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)]! : NaN;
};
const round = (x: number, digits = 3) => Number(x.toFixed(digits));

// Moments of one start, in the page's own clock from the press of play: the element given its
// address, the media events, and the first frame at which its time is past 0 (sound is flowing).
const STAGES = [
  "src",
  "loadstart",
  "loadedmetadata",
  "canplay",
  "play",
  "playing",
  "advancing",
] as const;
type Stage = (typeof STAGES)[number];
type Moments = Partial<Record<Stage | "click", number>>;

/** Listens, in the page, for the next press of a downloads-menu play button and what follows. */
async function armProbe(browser: Browser): Promise<void> {
  await browser.execute(() => {
    const w = window as unknown as {
      __playProbe?: Record<string, number>;
      __playProbeArmed?: boolean;
      __playProbeElements?: WeakSet<Element>;
    };
    w.__playProbeElements ??= new WeakSet();
    w.__playProbe = {};
    const mark = (stage: string) => {
      const probe = w.__playProbe!;
      if (probe.click !== undefined && probe[stage] === undefined)
        probe[stage] = performance.now();
    };
    // The element of the moment: the player may have been mounted again since the last run.
    const audio = () => document.querySelector("audio");
    const element = audio();
    if (element && !w.__playProbeElements!.has(element)) {
      w.__playProbeElements!.add(element);
      new MutationObserver(() => {
        if (element.getAttribute("src")) mark("src");
      }).observe(element, { attributes: true, attributeFilter: ["src"] });
      for (const stage of [
        "loadstart",
        "loadedmetadata",
        "canplay",
        "play",
        "playing",
      ])
        element.addEventListener(stage, () => mark(stage));
    }
    if (w.__playProbeArmed) return;
    w.__playProbeArmed = true;
    // Sampled every frame from the press on: time updates come only every 250 ms.
    const watch = () => {
      const a = audio();
      if (a && a.currentTime > 0 && !a.paused) mark("advancing");
      const { click, advancing } = w.__playProbe!;
      if (
        click !== undefined &&
        advancing === undefined &&
        performance.now() - click < 20000
      )
        requestAnimationFrame(watch);
    };
    document.addEventListener(
      "click",
      (event) => {
        const target = event.target as Element | null;
        if (
          target?.closest(
            '[data-testid="download-row"] button[aria-label="Play"]',
          )
        ) {
          w.__playProbe = { click: performance.now() };
          requestAnimationFrame(watch);
        }
      },
      true,
    );
  });
}

async function probeMoments(browser: Browser): Promise<Moments> {
  return (await browser.execute(
    () => (window as unknown as { __playProbe?: Moments }).__playProbe ?? {},
  )) as Moments;
}

const run = await startAppWithContent({
  prepare(content) {
    const made = Date.now();
    makeTone(path.join(content.filesDir, "long.mp3"), LONG_SECONDS, 300, 8000);
    console.log(`20-minute MP3 made in ${Date.now() - made} ms`);
  },
  // GST_DEBUG=… in the environment reaches the media pipeline (timestamps per state change).
  launch: process.env.GST_DEBUG
    ? { env: { GST_DEBUG: process.env.GST_DEBUG } }
    : {},
});
const { app, content } = run;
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
  await recordWithoutFile(app, remoteSermon, url);
  const mediaBase = (await app.browser.execute(
    () =>
      (window as unknown as { __TOLMAR_SETTINGS__: { mediaBase?: string } })
        .__TOLMAR_SETTINGS__.mediaBase ?? "",
  )) as string;

  const kinds = [
    {
      name: "disk (loopback server)",
      title: keptSermon.title,
      prefix: mediaBase,
    },
    { name: "content service", title: remoteSermon.title, prefix: url },
  ];
  for (const kind of kinds) {
    let starts = 0;
    const startMs: number[] = [];
    const stageMs: Record<Stage, number[]> = Object.fromEntries(
      STAGES.map((s) => [s, []]),
    ) as unknown as Record<Stage, number[]>;
    const seekMs: number[] = [];
    const seekError: number[] = [];
    const driftError: number[] = [];
    for (let run = 0; run < RUNS; run++) {
      await armProbe(app.browser);
      await playFromDownloadsMenu(app.browser, kind.title);
      try {
        await waitForPlayback(app.browser, (s) => s.startsWith(kind.prefix), 0);
        const moments = await eventually(
          () => probeMoments(app.browser),
          (m) => m.click !== undefined && m.advancing !== undefined,
          "the probe's moments",
        );
        starts += 1;
        for (const stage of STAGES)
          if (moments[stage] !== undefined)
            stageMs[stage].push(moments[stage]! - moments.click!);
        startMs.push(moments.advancing! - moments.click!);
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
        startMsMedian: round(median(startMs), 1),
        startMsMax: round(Math.max(...startMs), 1),
        stagesMsMedian: Object.fromEntries(
          STAGES.map((s) => [s, round(median(stageMs[s]), 1)]),
        ),
        seekMsMedian: round(median(seekMs), 1),
        seekMsMax: round(Math.max(...seekMs), 1),
        seekErrorMaxS: round(Math.max(...seekError)),
        positionOneSecondLaterErrorMaxS: round(Math.max(...driftError)),
      }),
    );
  }
} finally {
  await run.stop();
}
