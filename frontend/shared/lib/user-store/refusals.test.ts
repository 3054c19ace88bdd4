// @vitest-environment node
// What the user store refuses, with the exact text: the cases the host's own tests run too
// (tests/user-store/refusals.json), so the double and the host refuse alike.
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { transport } from "../bridge/transport";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import { listeningGet, listeningMany, markPut, settingSet } from "./client";
import { mark } from "./testing/sample-mark";

installNodeTransport();

interface Refusal {
  what: string;
  op: string;
  args: Record<string, unknown>;
  message: string;
}

const shared = JSON.parse(
  readFileSync(
    path.resolve(
      path.dirname(fileURLToPath(import.meta.url)),
      "../../../../tests/user-store/refusals.json",
    ),
    "utf8",
  ),
) as { mark: Record<string, unknown>; cases: Refusal[] };

/** The file's shorthands made into the values they stand for. */
function expand(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(expand);
  if (typeof value !== "object" || value === null) return value;
  const v = value as Record<string, unknown>;
  if ("$repeat" in v) {
    const [unit, n, list] = v.$repeat as [string, number, string?];
    return list ? Array<string>(n).fill(unit) : unit.repeat(n);
  }
  if ("$mark" in v) {
    const m = { ...shared.mark, ...(expand(v.$mark) as object) } as Record<string, unknown>;
    if (typeof v.$without === "string") delete m[v.$without];
    return m;
  }
  return Object.fromEntries(Object.entries(v).map(([k, x]) => [k, expand(x)]));
}

describe("refusals", () => {
  it.each(shared.cases.map((c) => [c.what, c] as const))("refuses %s", async (_, c) => {
    await expect(
      transport().call(`plugin:user|${c.op}`, expand(c.args) as Record<string, unknown>),
    ).rejects.toMatchObject({ message: c.message });
  });

  it("refuses an operation the host does not carry out", async () => {
    await expect(transport().call("plugin:user|vacuum", {})).rejects.toThrow(
      "plugin:user|vacuum not allowed by the permission set",
    );
  });

  it("accepts the largest values allowed", async () => {
    await settingSet("a".repeat(64), "x".repeat(16382));
    await markPut(mark({ before: "é".repeat(64), note: "x".repeat(65536) }));
    await listeningGet("é".repeat(512));
    await listeningMany(Array<string>(2000).fill("t"));
  });
});
