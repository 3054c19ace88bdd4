// The process service.
import { transport } from "./transport";

/** Starts the application anew (into an installed update). */
export function restart(): Promise<void> {
  return transport().call("plugin:process|restart", {}) as Promise<void>;
}

export function exit(code = 0): Promise<void> {
  return transport().call("plugin:process|exit", { code }) as Promise<void>;
}
