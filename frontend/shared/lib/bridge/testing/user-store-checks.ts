// The user store's argument checks in the test double, with the host's rules and texts: every
// argument is named in the refusal, strings are bounded, numbers finite, marks whole.
import type { JsonValue } from "../transport";

export const TEXT_BYTES = 4096;
export const NOTE_BYTES = 65536;
export const SETTING_BYTES = 16384;
export const STEP_BYTES = 1024;
export const TRACK_CHARS = 512;
export const CONTEXT_CHARS = 64;
export const TRACKS_PER_CALL = 2000;
const KEY = /^[a-z0-9_.-]{1,64}$/;

const utf8Bytes = (text: string) => Buffer.byteLength(text, "utf8");
const codePoints = (text: string) => [...text].length;

export class ArgChecks {
  constructor(
    private readonly op: string,
    private readonly args: Record<string, unknown>,
    private readonly prefix = "",
  ) {}

  /** Refuses the argument: missing, or not what it must be. */
  fail(name: string, expected: string): never {
    if (this.has(name)) this.wrong(name, expected);
    throw new Error(`${this.op}: missing argument "${this.prefix}${name}"`);
  }

  /** Refuses a value that is there (an item of a list, a nested object). */
  wrong(name: string, expected: string): never {
    throw new Error(`${this.op}: argument "${this.prefix}${name}" must be ${expected}`);
  }

  raw(name: string): unknown {
    return this.args[name];
  }

  has(name: string): boolean {
    return this.args[name] !== undefined && this.args[name] !== null;
  }

  /** A non-empty string of at most `bytes` bytes (and `chars` characters when given). */
  name(name: string, chars?: number): string {
    const text = this.text(name);
    if (text === "" || (chars !== undefined && codePoints(text) > chars))
      this.fail(name, `a string of 1 to ${chars ?? TEXT_BYTES} characters`);
    return text;
  }

  text(name: string, bytes = TEXT_BYTES, chars?: number): string {
    const v = this.args[name];
    if (typeof v !== "string") this.fail(name, "a string");
    if (utf8Bytes(v) > bytes) this.fail(name, `at most ${bytes} bytes`);
    if (chars !== undefined && codePoints(v) > chars)
      this.fail(name, `at most ${chars} characters`);
    return v;
  }

  optionalText(name: string, bytes: number): string | null {
    return this.has(name) ? this.text(name, bytes) : null;
  }

  key(): string {
    const v = this.args.key;
    if (typeof v !== "string" || !KEY.test(v)) this.fail("key", "a key of [a-z0-9_.-]{1,64}");
    return v;
  }

  /** A whole number of at least `min`. */
  integer(name: string, min = 0): number {
    const v = this.args[name];
    if (typeof v !== "number" || !Number.isSafeInteger(v) || v < min)
      this.fail(name, `a whole number of at least ${min}`);
    return v;
  }

  optionalInteger(name: string): number | null {
    return this.has(name) ? this.integer(name) : null;
  }

  /** A finite number of at least 0. */
  amount(name: string): number {
    const v = this.args[name];
    if (typeof v !== "number" || !Number.isFinite(v) || v < 0)
      this.fail(name, "a finite number of at least 0");
    return v;
  }

  flag(name: string): boolean {
    if (!this.has(name)) return false;
    if (typeof this.args[name] !== "boolean") this.fail(name, "true or false");
    return this.args[name] as boolean;
  }

  list(name: string, most: number): unknown[] {
    const v = this.args[name];
    if (!Array.isArray(v)) this.fail(name, "an array");
    if (v.length > most) this.fail(name, `an array of at most ${most} items`);
    return v;
  }

  /** Any JSON value, null included, that is at most `bytes` bytes as text. */
  json(name: string, bytes: number): JsonValue {
    if (!(name in this.args)) this.fail(name, "a JSON value");
    const v = this.args[name] as JsonValue;
    if (utf8Bytes(JSON.stringify(v)) > bytes) this.fail(name, `at most ${bytes} bytes as JSON`);
    return v;
  }

  nested(name: string, value: unknown): ArgChecks {
    if (value === undefined || value === null)
      throw new Error(`${this.op}: missing argument "${this.prefix}${name}"`);
    if (typeof value !== "object" || Array.isArray(value)) this.wrong(name, "an object");
    return new ArgChecks(this.op, value as Record<string, unknown>, `${this.prefix}${name}.`);
  }
}
