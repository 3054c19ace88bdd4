import { describe, expect, it } from "vitest";
import type { UpdateDownloadEvent } from "../bridge/updater";
import { barValue, errorText, percentOf, tallyEvent, type DownloadTally } from "./update-progress";

const run = (events: UpdateDownloadEvent[]) =>
  events.reduce<DownloadTally>(tallyEvent, { total: 0, received: 0 });

const progress = (chunkLength: number): UpdateDownloadEvent => ({
  event: "Progress",
  data: { chunkLength },
});

describe("update download progress", () => {
  it("counts chunks against the announced size; the bar starts a fifth full", () => {
    const tally = run([{ event: "Started", data: { contentLength: 4000000 } }, progress(1000000)]);
    expect(percentOf(tally)).toBe(25);
    expect(barValue(25)).toBe(45);
    expect(barValue(80)).toBe(100);
    expect(barValue(100)).toBe(100);
  });

  it.each([
    ["no announced size", [{ event: "Started", data: {} }, progress(10)]],
    ["no Started event", [progress(10)]],
  ] as const)("has no percentage with %s", (_case, events) => {
    expect(percentOf(run([...events]))).toBeNull();
  });

  it("never passes 100 when more arrives than announced", () => {
    expect(percentOf(run([{ event: "Started", data: { contentLength: 10 } }, progress(15)]))).toBe(
      100,
    );
  });
});

describe("errorText", () => {
  it.each([
    ["signature mismatch", "signature mismatch"],
    [new Error("Upstream error"), "Upstream error"],
    [{ code: 7 }, '{\n  "code": 7\n}'],
  ])("%j shows as %j", (error, text) => {
    expect(errorText(error)).toBe(text);
  });
});
