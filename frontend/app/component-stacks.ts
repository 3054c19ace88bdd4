// React reports where a render error arose only after the error element has rendered, so the
// stacks are kept here, by error, for the route's error screen to pick up when they arrive.

import type { ErrorInfo } from "react";

type Listener = () => void;

const stacks = new WeakMap<object, string>();
const listeners = new Set<Listener>();

/** For the router's error callback: logs the error and keeps its component stack. */
export function rememberComponentStack(error: unknown, info: { errorInfo?: ErrorInfo }): void {
  console.error(error);
  const stack = info.errorInfo?.componentStack;
  if (!stack || typeof error !== "object" || error === null) return;
  stacks.set(error, stack);
  for (const listener of listeners) listener();
}

export function componentStackOf(error: unknown): string | undefined {
  return typeof error === "object" && error !== null ? stacks.get(error) : undefined;
}

export function subscribeComponentStacks(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}
