import type { ReactNode } from "react";

export interface PageLoaderProps {
  /** Shown above the skeleton: the waiting text, or the caller's failure message. */
  loadMessage: string;
  /** No data yet, still loading, or failed. */
  isLoading: boolean;
  children: ReactNode;
}

const bar = "rounded bg-gray-300 dark:bg-neutral-600";

/** Stands in for a list or reading screen while its query runs. */
export function PageLoader({ loadMessage, isLoading, children }: PageLoaderProps) {
  if (!isLoading) return <div className="animate-rise-in min-h-[200px]">{children}</div>;
  return (
    <div role="status" aria-busy="true">
      <p dir="auto" className="mb-4">
        {loadMessage}
      </p>
      <div aria-hidden="true" className="flex animate-pulse flex-col gap-3">
        <div className={`h-8 w-2/3 ${bar}`} />
        <div className={`h-6 w-1/2 ${bar}`} />
        {Array.from({ length: 8 }, (_, pair) => (
          <div key={pair} className="flex flex-col gap-2">
            <div className={`h-4 w-3/4 ${bar}`} />
            <div className={`h-4 w-full ${bar}`} />
          </div>
        ))}
      </div>
    </div>
  );
}
