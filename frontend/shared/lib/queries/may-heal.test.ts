// Which failures the query cache tries again, and that one that cannot heal answers at once.
import { describe, expect, it } from "vitest";
import { mayHeal } from "./may-heal";

describe("mayHeal", () => {
  it.each([
    [new TypeError("Load failed"), true],
    [new Error("Failed to fetch file."), true],
    [new Error("HTTP error 503"), true],
    [new Error("HTTP error 429"), true],
    [new Error("https://x/db: Couldn't connect to server"), true],
    [new Error("transfer closed with 47016 bytes remaining"), true],
    [new Error("Operation timed out after 20000 milliseconds"), true],
    [new Error("database is locked"), true],
    [new Error("HTTP error 404"), false],
    [new Error("HTTP error 400"), false],
    [new Error('Model not found for sermons with number = "abc"'), false],
    // What was typed may hold a word that reads like a network failure.
    [new Error('Model not found for sermons with number = "network timeout"'), false],
    [new Error("Invalid sermon: title: expected string"), false],
    [new Error("Unknown column x of sermons"), false],
    ["a string", false],
    [undefined, false],
  ])("%s heals: %s", (error, heals) => {
    expect(mayHeal(error)).toBe(heals);
  });
});
