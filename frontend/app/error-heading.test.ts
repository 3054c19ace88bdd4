import { describe, expect, it } from "vitest";
import {
  applicationErrorHeading,
  errorHeading,
  errorMessageOf,
  systemErrorHeading,
} from "./error-heading";

describe("error heading", () => {
  it.each([
    ["Permission Denied while opening the database", systemErrorHeading],
    ["PERMISSION DENIED", systemErrorHeading],
    ["WebKitGTK web process crashed", systemErrorHeading],
    ["Electron is not defined", systemErrorHeading],
    ["Unsupported platform: win32", systemErrorHeading],
    ["Failed to load module script", systemErrorHeading],
    ["WebGL context lost", systemErrorHeading],
    ["[vite] Internal server error", systemErrorHeading],
    ["Module build failed: syntax error", systemErrorHeading],
    ["Cannot read properties of undefined (reading 'number')", applicationErrorHeading],
    ["Model not found for sermon", applicationErrorHeading],
    ["", applicationErrorHeading],
  ])("%j → %s", (message, heading) => {
    expect(errorHeading(message)).toBe(heading);
  });

  it.each([
    [new TypeError("x is undefined"), "x is undefined"],
    ["thrown text", "thrown text"],
    [{ code: 7 }, '{"code":7}'],
    [undefined, "undefined"],
  ])("takes the message of %j", (thrown, message) => {
    expect(errorMessageOf(thrown)).toBe(message);
  });
});
