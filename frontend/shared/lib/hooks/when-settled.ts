// Background work waits until the screen shown now is on the glass and has settled, so the
// modules it brings never hold up a first paint.
const settleMs = 250;

/** Runs `work` once the frame being prepared now has been painted and a short pause has passed;
 * the returned function cancels it. */
export function whenSettled(work: () => void): () => void {
  let timer: number | undefined;
  const frame = requestAnimationFrame(() => {
    timer = window.setTimeout(work, settleMs);
  });
  return () => {
    cancelAnimationFrame(frame);
    if (timer !== undefined) window.clearTimeout(timer);
  };
}
