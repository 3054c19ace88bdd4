// A move of the play position by a number of seconds, held within the track.

export function skipBy(element: HTMLMediaElement, seconds: number): void {
  const end = Number.isFinite(element.duration) ? element.duration : Infinity;
  element.currentTime = Math.min(end, Math.max(0, element.currentTime + seconds));
}
