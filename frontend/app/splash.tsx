import { useEffect, useLayoutEffect, useState, type ReactNode } from "react";
import { SpinningLogo } from "./spinning-logo";

const initialLoaderId = "initial-loader";

/**
 * Takes over from the page shell's static loader: removes it at once (so the two never show
 * together), shows the same loader for `durationMs` (and until `ready` has settled, should that
 * take longer), then gives way to its children.
 */
export function Splash({
  durationMs = 10_000,
  ready,
  children,
}: {
  durationMs?: number;
  ready?: Promise<unknown>;
  children: ReactNode;
}) {
  const [elapsed, setElapsed] = useState(false);
  const [settled, setSettled] = useState(ready === undefined);
  const done = elapsed && settled;

  useLayoutEffect(() => {
    document.getElementById(initialLoaderId)?.remove();
  }, []);

  useEffect(() => {
    const timer = window.setTimeout(() => setElapsed(true), durationMs);
    return () => window.clearTimeout(timer);
  }, [durationMs]);

  useEffect(() => {
    let current = true;
    void ready?.finally(() => current && setSettled(true));
    return () => {
      current = false;
    };
  }, [ready]);

  if (done) return <>{children}</>;
  return (
    <div
      role="status"
      aria-busy="true"
      className="flex h-screen w-full flex-col items-center justify-center bg-linear-to-b from-loader-top to-loader-bottom"
    >
      <SpinningLogo size={100} className="mb-5" />
    </div>
  );
}
