// The transport inside the host's web view: JSON calls through the "ipc" script message handler,
// raw bytes through fetch (ipc:// down, the loopback upload address up), events through a
// dispatcher the host calls.
import type { EventHandler, Transport } from "./transport";

interface MessageHandler {
  postMessage(message: unknown): Promise<unknown>;
}

interface HostEvent {
  event: string;
  payload: unknown;
}

declare global {
  interface Window {
    webkit?: { messageHandlers?: { ipc?: MessageHandler } };
    __TOLMAR_BRIDGE_TOKEN__?: string;
    __TOLMAR_EVENTS__?: { dispatch(batch: HostEvent[]): void };
  }
}

/** A WebKit message error arrives as an Error whose message is the host's text. */
function hostError(error: unknown): Error {
  if (error instanceof Error) return error;
  return new Error(String(error));
}

/**
 * The arguments of a byte call as the `X-Ipc-Args` header carries them: JSON, percent-encoded,
 * since a header value holds only Latin-1 and a path may hold any letter.
 */
export function encodeArgsHeader(args: Record<string, unknown>): string {
  return encodeURIComponent(JSON.stringify(args));
}

export class WebKitTransport implements Transport {
  private readonly handlers = new Map<string, Set<{ handler: EventHandler }>>();

  constructor(
    private readonly win: Window = window,
    private readonly fetchFn: typeof fetch = (...a) => fetch(...a),
  ) {
    win.__TOLMAR_EVENTS__ = { dispatch: (batch) => this.dispatch(batch) };
  }

  private get token(): string {
    return this.win.__TOLMAR_BRIDGE_TOKEN__ ?? "";
  }

  private uploadBase(): string | undefined {
    return this.win.__TOLMAR_SETTINGS__?.uploadBase || undefined;
  }

  async call(cmd: string, args: Record<string, unknown>): Promise<unknown> {
    const handler = this.win.webkit?.messageHandlers?.ipc;
    if (!handler) throw new Error("the host bridge is not available");
    let answer: unknown;
    try {
      answer = await handler.postMessage({ cmd, args, token: this.token });
    } catch (error) {
      throw hostError(error);
    }
    // The host answers JSON text, so objects keep the order of their keys.
    return typeof answer === "string" ? JSON.parse(answer) : answer;
  }

  /**
   * Without a body, through ipc://. With one, to the host's upload address on its loopback server,
   * which reads any body (Blob and File included); ipc:// never reads bodies.
   */
  async callBytes(
    cmd: string,
    args: Record<string, unknown>,
    body?: Uint8Array | ArrayBuffer | Blob,
  ): Promise<Uint8Array> {
    let url = `ipc://localhost/${cmd}`;
    if (body !== undefined) {
      const uploadBase = this.uploadBase();
      if (!uploadBase)
        throw new Error("bytes cannot be sent: the host's upload address is not running");
      url = `${uploadBase}${encodeURIComponent(cmd)}`;
    }
    const response = await this.fetchFn(url, {
      method: "POST",
      headers: {
        "Content-Type": "application/octet-stream",
        "X-Ipc-Args": encodeArgsHeader(args),
        "X-Ipc-Token": this.token,
      },
      body: body as BodyInit | undefined,
    });
    if (!response.ok) throw new Error(await response.text());
    return new Uint8Array(await response.arrayBuffer());
  }

  /**
   * The host learns only which events have handlers (`plugin:event|listen {event}` for each one
   * added, `plugin:event|unlisten {event}` when an event's last one stops); the handlers stay
   * here. Each registration is its own entry, so the same function listening twice stops once.
   */
  async listen(event: string, handler: EventHandler): Promise<() => void> {
    const entry = { handler };
    let entries = this.handlers.get(event);
    if (!entries) this.handlers.set(event, (entries = new Set()));
    entries.add(entry);
    let stopped = false;
    const stop = () => {
      if (stopped) return;
      stopped = true;
      const current = this.handlers.get(event);
      if (!current?.delete(entry) || current.size > 0) return;
      this.handlers.delete(event);
      this.call("plugin:event|unlisten", { event }).catch(() => undefined);
    };
    try {
      await this.call("plugin:event|listen", { event });
    } catch (error) {
      // Nobody gets the stop function: the handler must not stay behind.
      stop();
      throw error;
    }
    return stop;
  }

  private dispatch(batch: HostEvent[]): void {
    for (const { event, payload } of batch) {
      const entries = this.handlers.get(event);
      if (!entries) continue;
      for (const entry of [...entries]) {
        // One handler may stop another while the event is delivered.
        if (!entries.has(entry)) continue;
        try {
          entry.handler({ payload });
        } catch (error) {
          console.error(`event handler for ${event} failed:`, error);
        }
      }
    }
  }
}
