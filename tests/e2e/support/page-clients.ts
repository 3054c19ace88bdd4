// The front end's own bridge clients, called inside the real page. Developer and test builds serve
// them as one more module of the page (assets/bridge-clients.js, left out of release builds); it
// imports the very modules the page runs, so the calls go through the transport the page set up.
import type { BridgeClients } from "../../../frontend/app/hooks/bridge-clients-hook";
import type { Browser } from "./app";

export type { BridgeClients };

/**
 * Runs `body` in the page with the clients and `args`, and answers what it resolves to. `body`
 * travels as source text: it may use only its parameters and the page's globals. Its answer
 * crosses as JSON text, so keys keep their order. A rejection arrives as an Error with the
 * page's message.
 */
export async function withClients<T, A extends unknown[]>(
  browser: Browser,
  body: (clients: BridgeClients, ...args: A) => Promise<T>,
  ...args: A
): Promise<T> {
  const script = `
    const done = arguments[arguments.length - 1];
    const args = Array.prototype.slice.call(arguments, 0, -1);
    const loaded = window.__TOLMAR_BRIDGE_CLIENTS__
      ? Promise.resolve()
      : import("/assets/bridge-clients.js");
    loaded
      .then(() => (${body.toString()})(window.__TOLMAR_BRIDGE_CLIENTS__, ...args))
      .then(
        (value) => done({ value: JSON.stringify(value === undefined ? null : value) }),
        (error) => done({ failure: String((error && error.message) || error) }),
      );`;
  const outcome = (await browser.executeAsync(script, ...args)) as {
    value?: string;
    failure?: string;
  };
  if (outcome.failure !== undefined) throw new Error(outcome.failure);
  return JSON.parse(outcome.value!) as T;
}
