import { QueryClient } from "@tanstack/react-query";
import { onDatabaseReplaced } from "../data/database-replaced";
import { mayHeal } from "./may-heal";

const maxRetryDelayMs = 30_000;
const maxRetries = 3;

/** Wait before retry n (counted from 0): 1 s, 2 s, 4 s, … at most 30 s. */
export function retryDelay(retryIndex: number): number {
  return Math.min(1000 * 2 ** retryIndex, maxRetryDelayMs);
}

/**
 * One cache for every screen query. Screens read local databases through the bridge, so queries
 * run whatever the web view believes about the network ("always"); a query that needs the
 * network fails on its own and goes through the retries. A failure no retry can heal (bad input, a
 * missing record) answers at once.
 */
export function createQueryClient(): QueryClient {
  return new QueryClient({
    defaultOptions: {
      queries: {
        retry: (failures, error) => failures < maxRetries && mayHeal(error),
        retryDelay,
        staleTime: 0,
        gcTime: 5 * 60 * 1000,
        refetchOnMount: true,
        refetchOnWindowFocus: true,
        refetchOnReconnect: true,
        networkMode: "always",
      },
    },
  });
}

let shared: QueryClient | undefined;

/**
 * The application's one cache, made on first use: the screens' frame and the verse search share
 * it. A content database replaced on disk (an update) makes the screens on view read it again.
 */
export function appQueryClient(): QueryClient {
  if (!shared) {
    const client = createQueryClient();
    onDatabaseReplaced(() => void client.invalidateQueries());
    shared = client;
  }
  return shared;
}
