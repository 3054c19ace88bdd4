// Installs a fresh NodeTransport around each test and points the content API at a given address.
import { afterEach, beforeEach, vi } from "vitest";
import { setTransport } from "../transport";
import { NodeTransport } from "./node-transport";

/** Returns a getter for the transport of the running test. */
export function installNodeTransport(): () => NodeTransport {
  let current: NodeTransport | undefined;
  beforeEach(() => {
    current = new NodeTransport();
    setTransport(current);
  });
  afterEach(() => {
    current?.dispose();
    current = undefined;
  });
  return () => {
    if (!current) throw new Error("no transport outside a test");
    return current;
  };
}

/** Makes settings().contentApiBase answer `base`, in a DOM test or a plain Node one. */
export function setContentApiBase(base: string): void {
  const injected = { contentApiBase: base };
  if (typeof window === "undefined") vi.stubGlobal("window", { __TOLMAR_SETTINGS__: injected });
  else window.__TOLMAR_SETTINGS__ = injected;
}

export function clearContentApiBase(): void {
  vi.unstubAllGlobals();
  if (typeof window !== "undefined") delete window.__TOLMAR_SETTINGS__;
}
