// Host events. listen() gives back a function that stops the handler and tells the host.
import { type EventHandler, transport } from "./transport";

export function listen(event: string, handler: EventHandler): Promise<() => void> {
  return transport().listen(event, handler);
}

export function emit(event: string, payload?: unknown): Promise<void> {
  return transport().call("plugin:event|emit", { event, payload }) as Promise<void>;
}
