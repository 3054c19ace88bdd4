// Reports, on the console, when the page's first script ran (the "tolmar-main" mark), when the
// first frames were painted and, in the application, when the landing page was painted, as
// wall-clock milliseconds since 1970. When `window.tolmarBenchOpen` names a landing flag (set by a
// script the benchmark adds before this one), the probe presses that flag once the landing is
// painted and reports when the reader's first verses were painted.
(() => {
  // Through a message handler the host prints at once (console lines of the web process are
  // buffered when its output is not a terminal).
  const report = (what, t) =>
    window.webkit.messageHandlers.bench.postMessage(
      "tolmar-bench " + what + " " + (performance.timeOrigin + t).toFixed(1),
    );
  const afterTwoFrames = (what) =>
    requestAnimationFrame(() =>
      requestAnimationFrame(() => report(what, performance.now())),
    );
  const seen = new Set();
  const onEntry = (e) => {
    if (seen.has(e.name)) return;
    seen.add(e.name);
    if (e.entryType === "paint") report(e.name, e.startTime);
    // The front end's own stage marks, when a developer adds some while profiling.
    if (
      e.entryType === "mark" &&
      e.name.startsWith("tolmar-") &&
      e.name !== "tolmar-main"
    )
      report(e.name.slice("tolmar-".length), e.startTime);
    if (e.entryType === "mark" && e.name === "tolmar-main") {
      report("first-script", e.startTime);
      afterTwoFrames("frame-after-script");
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

  // Checked once a frame: cheap next to a frame, and it sees a state the moment it is laid out.
  const whenSeen = (ready, then) => {
    const check = () => (ready() ? then() : requestAnimationFrame(check));
    requestAnimationFrame(check);
  };
  // The landing is painted when its flags and title are in and every picture on it is decoded.
  const landingReady = () =>
    document.getElementById("landing-choose-language") !== null &&
    document.getElementById("landing-picture-title") !== null &&
    [...document.images].every((img) => img.complete);
  const readerReady = () =>
    document.querySelector('article[data-verse="1"]') !== null;
  document.addEventListener("DOMContentLoaded", () => {
    if (document.getElementById("root") === null) return; // the floor's page
    // Stages on the way, for the breakdown: the splash took over, the landing is in the page.
    whenSeen(
      () => document.getElementById("initial-loader") === null,
      () => report("splash-mounted", performance.now()),
    );
    whenSeen(
      () => document.getElementById("landing-choose-language") !== null,
      () => report("landing-in-page", performance.now()),
    );
    whenSeen(landingReady, () => {
      afterTwoFrames("landing-painted");
      const open = window.tolmarBenchOpen;
      if (!open) return;
      const flag = document.querySelector(
        `#landing-choose-language ~ ul button[aria-label="${open}"]`,
      );
      if (flag === null) return report("no-flag", performance.now());
      flag.click();
      whenSeen(
        () =>
          document.querySelector("article[data-verse]") !== null ||
          location.hash.includes("sermons"),
        () => report("reader-route", performance.now()),
      );
      whenSeen(readerReady, () => afterTwoFrames("reader-painted"));
    });
  });
})();
