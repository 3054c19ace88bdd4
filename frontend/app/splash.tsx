import { useEffect, useLayoutEffect, useState, type ReactNode } from "react";
import { SpinningLogo } from "./spinning-logo";

const initialLoaderId = "initial-loader";

/**
 * Takes over from the page shell's static loader: removes it at once (so the two never show
 * together), shows the same loader for `durationMs`, then gives way to its children.
 */
export function Splash({
  durationMs = 10_000,
  children,
}: {
  durationMs?: number;
  children: ReactNode;
}) {
  const [done, setDone] = useState(false);

  useLayoutEffect(() => {
    document.getElementById(initialLoaderId)?.remove();
  }, []);

  useEffect(() => {
    const timer = window.setTimeout(() => setDone(true), durationMs);
    return () => window.clearTimeout(timer);
  }, [durationMs]);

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
