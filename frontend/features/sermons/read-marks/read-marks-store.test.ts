// The navigator's marks as the user store holds them, through the bridge double's real SQLite file.
import { describe, expect, it } from "vitest";
import { installNodeTransport } from "../../../shared/lib/bridge/testing/test-bridge";
import {
  listeningGet,
  listeningSet,
  readingGet,
  readingSet,
} from "../../../shared/lib/user-store/client";
import { sermonTrackKey } from "../../../shared/lib/user-store/track-keys";
import { ReadMarks } from "./read-marks-store";

installNodeTransport();

const LISTED = [
  { id: 101, number: 1, audio: "https://media/1.mp3" },
  { id: 102, number: 2, audio: "https://media/2.mp3" },
  { id: 103, number: 3, audio: null },
  { id: 112, number: 12, audio: "https://media/12.mp3" },
];

const numbers = (set: ReadonlySet<number>) => [...set].sort((a, b) => a - b);

describe("read marks", () => {
  it("names the sermons read to their end and those whose recording was heard to its end", async () => {
    await readingSet("fr-fr", 1, 8, { finished: true });
    await readingSet("fr-fr", 2, 3);
    await readingSet("en-en", 3, 5, { finished: true });
    await listeningSet(sermonTrackKey("fr-fr", 12, 112), 600, 600, { finished: true });
    await listeningSet(sermonTrackKey("fr-fr", 2, 102), 30, 600);
    // A recording of another language, and one the list does not hold.
    await listeningSet(sermonTrackKey("en-en", 1, 101), 600, 600, { finished: true });
    await listeningSet(sermonTrackKey("fr-fr", 7, 107), 600, 600, { finished: true });

    const marks = new ReadMarks();
    await marks.refresh("fr-fr", LISTED);
    expect(numbers(marks.of("fr-fr").read)).toEqual([1]);
    expect(numbers(marks.of("fr-fr").heard)).toEqual([12]);
    expect(numbers(marks.of("en-en").read)).toEqual([]);
  });

  it("shows a sermon just read at once, and clears both marks with the store's", async () => {
    await listeningSet(sermonTrackKey("fr-fr", 12, 112), 600, 600, { finished: true });
    const marks = new ReadMarks();
    await marks.refresh("fr-fr", LISTED);
    let told = 0;
    marks.subscribe(() => (told += 1));

    marks.markRead("fr-fr", 12);
    marks.markRead("fr-fr", 12);
    expect(told).toBe(1);
    expect(numbers(marks.of("fr-fr").read)).toEqual([12]);

    await readingSet("fr-fr", 12, 12, { finished: true });
    await marks.markUnread("fr-fr", 12);
    expect(numbers(marks.of("fr-fr").read)).toEqual([]);
    expect(numbers(marks.of("fr-fr").heard)).toEqual([]);
    expect((await readingGet("fr-fr", 12))?.read).toBe(false);
    expect((await listeningGet(sermonTrackKey("fr-fr", 12, 112)))?.heard).toBe(false);

    // The store agrees when asked again.
    await marks.refresh("fr-fr", LISTED);
    expect(numbers(marks.of("fr-fr").read)).toEqual([]);
    expect(numbers(marks.of("fr-fr").heard)).toEqual([]);
  });

  it("keeps the newest answer when an older one comes back last", async () => {
    await readingSet("fr-fr", 1, 8, { finished: true });
    const marks = new ReadMarks();
    const older = marks.refresh("fr-fr", LISTED);
    await marks.markUnread("fr-fr", 1);
    await older;
    expect(numbers(marks.of("fr-fr").read)).toEqual([]);
  });
});
