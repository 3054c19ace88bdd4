// @vitest-environment node
// What the user store refuses, by operation, with the text that names the argument.
import { describe, expect, it } from "vitest";
import { transport } from "../bridge/transport";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import { listeningGet, markPut, settingSet } from "./client";
import { mark } from "./testing/sample-mark";

installNodeTransport();

const long = (n: number) => "x".repeat(n);

describe("refusals", () => {
  it.each<[string, string, Record<string, unknown>, string]>([
    ["an unknown operation", "vacuum", {}, "plugin:user|vacuum not allowed"],
    ["a key with capitals", "setting_get", { key: "Theme" }, 'argument "key" must be'],
    ["a key of 65 characters", "setting_get", { key: long(65) }, 'argument "key" must be'],
    ["a setting over 16 KB", "setting_set", { key: "k", value: long(16400) }, "at most 16384"],
    ["a setting without value", "setting_set", { key: "k" }, 'missing argument "value"'],
    ["a language over 4 KB", "reading_last", { lang: long(4097) }, 'argument "lang" must be'],
    ["an empty language", "reading_last", { lang: "" }, 'argument "lang" must be'],
    ["a sermon as text", "reading_get", { lang: "fr-fr", sermon: "12" }, '"sermon" must be'],
    ["a fractional verse", "reading_set", { lang: "fr-fr", sermon: 1, verse: 1.5 }, '"verse"'],
    ["a negative sermon", "reading_get", { lang: "fr-fr", sermon: -1 }, '"sermon" must be'],
    ["finished as text", "reading_set", { lang: "l", sermon: 1, verse: 1, finished: "y" }, "true"],
    ["no position", "listening_set", { track: "t", duration: 1 }, 'missing argument "position"'],
    ["a negative position", "listening_set", { track: "t", position: -1, duration: 1 }, "finite"],
    ["a track of 513 characters", "listening_get", { track: long(513) }, '"track" must be'],
    ["2001 tracks at once", "listening_many", { tracks: Array(2001).fill("t") }, "at most 2000"],
    ["a track that is a number", "listening_many", { tracks: ["t", 5] }, '"tracks[1]" must be'],
    ["a step over 1 KB", "history_set", { steps: [{ a: long(1100) }], index: 0 }, "at most 1024"],
    ["a step that is a list", "history_set", { steps: [[1]], index: 0 }, '"steps[0]" must be'],
    ["an index past the steps", "history_set", { steps: [{}], index: 1 }, '"index" must be'],
    ["a mark without quote", "mark_put", { mark: { ...mark(), quote: undefined } }, '"mark.quote"'],
    ["an unknown kind", "mark_put", { mark: mark({ kind: "star" as never }) }, '"mark.kind"'],
    ["a range backwards", "mark_put", { mark: mark({ start: 5, end: 4 }) }, '"mark.end"'],
    ["context of 65 characters", "mark_put", { mark: mark({ before: long(65) }) }, "at most 64"],
    ["a note over 64 KB", "mark_put", { mark: mark({ note: long(65537) }) }, "at most 65536"],
    ["placed missing", "mark_put", { mark: { ...mark(), placed: undefined } }, '"mark.placed"'],
    ["a mark that is text", "mark_put", { mark: "m" }, '"mark" must be an object'],
  ])("refuses %s", async (_, op, args, message) => {
    await expect(transport().call(`plugin:user|${op}`, args)).rejects.toThrow(message);
  });

  it("accepts the largest values allowed", async () => {
    await settingSet("k", long(16382));
    await markPut(mark({ before: "é".repeat(64), note: long(65536) }));
    await listeningGet("é".repeat(512));
  });
});
