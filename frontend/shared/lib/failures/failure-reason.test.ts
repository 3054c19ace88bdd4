import { describe, expect, it } from "vitest";
import { canRetry, failureReason, type FailureReason } from "./failure-reason";

// The texts the host, libcurl, SQLite checks and WebKit's fetch really answer.
const CASES: [string, FailureReason][] = [
  ["write failed: No space left on device", "no_space"],
  ["open /home/u/Downloads/x.mp3.tmp: File name too long", "bad_name"],
  ["No data received for 20 seconds", "no_connection"],
  ["transfer closed with 47016 bytes remaining to read", "no_connection"],
  ["Couldn't connect to server", "no_connection"],
  ["Failed to connect to 192.0.2.1 port 9 after 3 ms: Connection refused", "no_connection"],
  ["Could not resolve host: content.invalid", "no_connection"],
  ["Load failed", "no_connection"],
  ["fetch failed", "no_connection"],
  ["The operation timed out.", "no_connection"],
  ["Upstream error", "bad_answer"],
  ["Failed to fetch file.", "bad_answer"],
  ["Failed to fetch signed url.", "bad_answer"],
  ["file is not a database", "bad_answer"],
  ["no table biographies", "bad_answer"],
  ["No content-length header in response.", "bad_answer"],
  ["something else entirely", "unknown"],
];

describe("failure reasons", () => {
  it.each(CASES)("%s → %s", (text, reason) => {
    expect(failureReason(new Error(text))).toBe(reason);
    expect(failureReason(text)).toBe(reason);
  });

  it("a value that is no error is an unknown failure, and only a refused name cannot heal", () => {
    expect(failureReason(undefined)).toBe("unknown");
    expect(failureReason({ message: 3 })).toBe("unknown");
    const reasons: FailureReason[] = ["no_space", "no_connection", "bad_answer", "unknown"];
    for (const reason of reasons) expect(canRetry(reason)).toBe(true);
    expect(canRetry("bad_name")).toBe(false);
  });
});
