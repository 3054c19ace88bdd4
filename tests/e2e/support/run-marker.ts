// Every process the suite starts carries the run's mark in its environment, so the suite's end can
// find any still running, wherever it was reparented. The runner script sets one mark for the
// whole run; a file run alone gets its own.
export const RUN_MARKER = "TOLMAR_E2E_RUN";

process.env[RUN_MARKER] ??= `${process.pid}-${Date.now()}`;

export const runId: string = process.env[RUN_MARKER];

/** `env` with the run's mark; none given means the test's own environment, marked already. */
export function marked(
  env: NodeJS.ProcessEnv | undefined,
): NodeJS.ProcessEnv | undefined {
  return env ? { ...env, [RUN_MARKER]: runId } : undefined;
}
