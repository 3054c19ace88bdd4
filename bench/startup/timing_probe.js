// Reports, on the console, when the page's first script ran (the "tolmar-main" mark) and when the
// first frames were painted, as wall-clock milliseconds since 1970.
(() => {
  // Through a message handler the host prints at once (console lines of the web process are
  // buffered when its output is not a terminal).
  const report = (what, t) =>
    window.webkit.messageHandlers.bench.postMessage(
      "tolmar-bench " + what + " " + (performance.timeOrigin + t).toFixed(1),
    );
  const seen = new Set();
  const onEntry = (e) => {
    if (seen.has(e.name)) return;
    seen.add(e.name);
    if (e.entryType === "paint") report(e.name, e.startTime);
    if (e.entryType === "mark" && e.name === "tolmar-main") {
      report("first-script", e.startTime);
      requestAnimationFrame(() =>
        requestAnimationFrame(() =>
          report("frame-after-script", performance.now()),
        ),
      );
    }
  };
  for (const type of ["paint", "mark"]) {
    try {
      new PerformanceObserver((list) =>
        list.getEntries().forEach(onEntry),
      ).observe({ type, buffered: true });
    } catch (e) {
      report("unsupported-" + type, 0);
    }
  }
})();
