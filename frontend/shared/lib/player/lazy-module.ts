// A module loaded on first use and kept: once loaded, its functions are called in the caller's
// own task, with no wait for a promise in between.

export interface LazyModule<M> {
  /** The module, loading it the first time. */
  load: () => Promise<M>;
  /** The module when it has been loaded, else undefined. */
  loaded: () => M | undefined;
}

export function lazyModule<M>(importer: () => Promise<M>): LazyModule<M> {
  let module: M | undefined;
  let loading: Promise<M> | undefined;
  return {
    load: () => {
      loading ??= importer().then(
        (m) => (module = m),
        (error: unknown) => {
          loading = undefined; // a failed load is tried again at the next use
          throw error;
        },
      );
      return loading;
    },
    loaded: () => module,
  };
}

/** Calls `run` with the module: at once when it is loaded, else once it is. */
export function withModule<M, R>(lazy: LazyModule<M>, run: (m: M) => Promise<R>): Promise<R> {
  const ready = lazy.loaded();
  return ready ? run(ready) : lazy.load().then(run);
}
