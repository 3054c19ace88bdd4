// The history kept across runs in the user store, through the bridge double's real SQLite file.
import { describe, expect, it } from "vitest";
import { installNodeTransport } from "../../../shared/lib/bridge/testing/test-bridge";
import { historyGet, historySet } from "../../../shared/lib/user-store/client";
import { HistoryKeeper } from "./history-keeper";
import { HISTORY_LIMIT } from "./history-steps";

const bridge = installNodeTransport();

const step = (sermon: number, verse = 1) => ({ lang: "fr-fr", sermon, verse });
/** A new run of the program on the same home. */
const restart = () => bridge().userStore.close();

describe("the kept history", () => {
  it("goes on at the next start from the steps and the place it was left at", async () => {
    const first = new HistoryKeeper(undefined, 0);
    first.visit(step(1));
    first.visit(step(12, 3));
    first.moveCurrent("fr-fr", 12, 8);
    first.visit(step(4, 2));
    expect(first.step("fr-fr", -1)).toBeUndefined(); // not read yet: nothing to move over
    await first.load();
    expect(first.step("fr-fr", -1)).toEqual(step(12, 8));
    await first.flush();
    restart();

    const next = new HistoryKeeper(undefined, 0);
    await next.load();
    expect(next.current()).toEqual({ steps: [step(1), step(12, 8), step(4, 2)], index: 1 });
    // A new visit there drops the step ahead.
    next.visit(step(9));
    expect(next.current().steps).toEqual([step(1), step(12, 8), step(9)]);
  });

  it("lays the steps of this run over the kept ones, whichever answers first", async () => {
    await historySet([step(1), step(2)], 1);
    const keeper = new HistoryKeeper(undefined, 0);
    keeper.visit(step(3));
    await keeper.load();
    expect(keeper.current()).toEqual({ steps: [step(1), step(2), step(3)], index: 2 });
  });

  it("writes a moment after the last change, and no more than the last steps", async () => {
    const keeper = new HistoryKeeper(undefined, 20);
    await keeper.load();
    for (let n = 1; n <= HISTORY_LIMIT + 10; n++) keeper.visit(step(n));
    expect((await historyGet()).steps).toEqual([]);
    await new Promise((resolve) => setTimeout(resolve, 60));
    const kept = await historyGet();
    expect(kept.steps).toHaveLength(HISTORY_LIMIT);
    expect(kept.steps[0]).toEqual(step(11));
    expect(kept.index).toBe(HISTORY_LIMIT - 1);
  });

  it("leaves out kept steps it cannot show", async () => {
    await historySet([step(1), { lang: "fr-fr", sermon: "x" }, { kind: "other" }, step(2)], 3);
    const keeper = new HistoryKeeper(undefined, 0);
    await keeper.load();
    expect(keeper.current()).toEqual({ steps: [step(1), step(2)], index: 1 });
  });
});
