// The one seam between the front end and whatever answers its bridge calls: the host in the
// web view, or a test double in unit tests.

export type JsonValue =
  null | boolean | number | string | JsonValue[] | { [key: string]: JsonValue };

export type EventHandler = (event: { payload: unknown }) => void;

export interface Transport {
  /** A host command or a platform operation ("plugin:sql|select"); resolves with its JSON value. */
  call(cmd: string, args: Record<string, unknown>): Promise<unknown>;
  /** The same, with raw bytes going up and/or coming back (databases, images, files). */
  callBytes(cmd: string, args: Record<string, unknown>, body?: Uint8Array): Promise<Uint8Array>;
  /** Registers a handler for a host event; the returned function stops it. */
  listen(event: string, handler: EventHandler): Promise<() => void>;
}

let current: Transport | undefined;

export function setTransport(transport: Transport): void {
  current = transport;
}

export function transport(): Transport {
  if (!current) throw new Error("bridge transport not installed");
  return current;
}
