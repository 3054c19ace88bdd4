import { describe, expect, it } from "vitest";
import {
  canMove,
  EMPTY_HISTORY,
  HISTORY_LIMIT,
  move,
  moveCurrent,
  storedHistory,
  visit,
  type History,
  type Step,
} from "./history-steps";

const en = (sermon: number, verse = 1): Step => ({ lang: "en-en", sermon, verse });
const fr = (sermon: number, verse = 1): Step => ({ lang: "fr-fr", sermon, verse });
const of = (steps: Step[], index = steps.length - 1): History => ({ steps, index });

describe("history steps", () => {
  it.each<[string, History, Step, History]>([
    ["the first visit", EMPTY_HISTORY, en(12), of([en(12)])],
    ["a new step after the current", of([en(1)]), en(12, 8), of([en(1), en(12, 8)])],
    [
      "the current step again adds nothing",
      of([en(1), en(12, 8)]),
      en(12, 8),
      of([en(1), en(12, 8)]),
    ],
    ["another verse of the same sermon", of([en(12, 3)]), en(12, 8), of([en(12, 3), en(12, 8)])],
    ["a visit drops the steps ahead", of([en(1), en(2), en(3)], 0), en(9), of([en(1), en(9)])],
    ["the same step in another language", of([en(1)]), fr(1), of([en(1), fr(1)])],
  ])("visit: %s", (_, before, step, after) => {
    expect(visit(before, step)).toEqual(after);
  });

  it("keeps the last steps up to its limit, the index on the newest", () => {
    let history = EMPTY_HISTORY;
    for (let n = 1; n <= HISTORY_LIMIT + 5; n++) history = visit(history, en(n));
    expect(history.steps).toHaveLength(HISTORY_LIMIT);
    expect(history.steps[0]).toEqual(en(6));
    expect(history.index).toBe(HISTORY_LIMIT - 1);
    expect(history.steps[history.index]).toEqual(en(HISTORY_LIMIT + 5));
  });

  it.each<[string, History, "en-en" | "fr-fr", -1 | 1, number | undefined]>([
    ["back one step", of([en(1), en(2), en(3)]), "en-en", -1, 1],
    ["forward one step", of([en(1), en(2), en(3)], 0), "en-en", 1, 1],
    ["no back from the first", of([en(1), en(2)], 0), "en-en", -1, undefined],
    ["no forward from the last", of([en(1), en(2)]), "en-en", 1, undefined],
    ["nothing in an empty history", EMPTY_HISTORY, "en-en", -1, undefined],
    ["back over another language", of([en(1), fr(4), en(2)]), "en-en", -1, 0],
    ["forward over another language", of([en(1), fr(4), en(2)], 0), "en-en", 1, 2],
    ["no step of the language behind", of([fr(1), fr(2), en(3)]), "en-en", -1, undefined],
  ])("move: %s", (_, history, lang, direction, index) => {
    const moved = move(history, lang, direction);
    expect(moved?.index).toBe(index);
    expect(canMove(history, lang, direction)).toBe(index !== undefined);
    if (moved) expect(moved.steps).toBe(history.steps);
  });

  it("goes back and forward over the same steps; a new visit then drops what lay ahead", () => {
    let history = [en(1), en(12, 8), en(3, 5)].reduce(visit, EMPTY_HISTORY);
    history = move(history, "en-en", -1)!;
    history = move(history, "en-en", -1)!;
    expect(history.steps[history.index]).toEqual(en(1));
    history = move(history, "en-en", 1)!;
    // The reader arriving at the step it was sent to adds nothing.
    history = visit(history, en(12, 8));
    expect(history).toEqual(of([en(1), en(12, 8), en(3, 5)], 1));
    history = visit(history, en(7));
    expect(history).toEqual(of([en(1), en(12, 8), en(7)]));
  });

  it.each<[string, History, [string, number, number], History]>([
    [
      "the verse in view of the current sermon",
      of([en(1), en(12, 1)]),
      ["en-en", 12, 8],
      of([en(1), en(12, 8)]),
    ],
    ["not another sermon", of([en(12, 3)]), ["en-en", 4, 8], of([en(12, 3)])],
    ["not another language", of([en(12, 3)]), ["fr-fr", 12, 8], of([en(12, 3)])],
    ["not without a current step", EMPTY_HISTORY, ["en-en", 12, 8], EMPTY_HISTORY],
  ])("moveCurrent: %s", (_, before, [lang, sermon, verse], after) => {
    expect(moveCurrent(before, lang, sermon, verse)).toEqual(after);
  });

  it.each<[string, Parameters<typeof storedHistory>[0], History]>([
    ["nothing stored", null, EMPTY_HISTORY],
    ["a sound history", { steps: [en(1), en(12, 8)], index: 0 }, of([en(1), en(12, 8)], 0)],
    [
      "steps of another shape left out, the index following its step",
      { steps: [en(1), { lang: "en-en" }, "x", en(4), en(5)], index: 3 },
      of([en(1), en(4), en(5)], 1),
    ],
    ["extra fields dropped", { steps: [{ ...en(2), extra: true }], index: 0 }, of([en(2)], 0)],
    ["an index past the end", { steps: [en(1), en(2)], index: 9 }, of([en(1), en(2)], 1)],
    ["a broken index", { steps: [en(1), en(2)], index: Number.NaN }, of([en(1), en(2)], 1)],
    ["no steps at all", { steps: "x" as unknown as unknown[], index: 0 }, EMPTY_HISTORY],
    ["a sermon 0 or a fractional verse", { steps: [en(0), en(3, 1.5)], index: 1 }, EMPTY_HISTORY],
  ])("storedHistory: %s", (_, stored, history) => {
    expect(storedHistory(stored)).toEqual(history);
  });
});
