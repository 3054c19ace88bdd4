// An audio element whose figures (length, ready state, paused) are set by hand, its events sent as
// WebKit sends them while a file loads and plays: jsdom plays nothing.
export function fakeMedia() {
  const audio = document.createElement("audio");
  const figures = { duration: NaN, readyState: 0, paused: true, ended: false };
  for (const name of Object.keys(figures) as (keyof typeof figures)[]) {
    Object.defineProperty(audio, name, { configurable: true, get: () => figures[name] });
  }
  const send = (name: string) => audio.dispatchEvent(new Event(name));
  return {
    audio,
    /** A new source loads: its length becomes known. */
    load(duration: number) {
      figures.readyState = 0;
      figures.ended = false;
      audio.currentTime = 0;
      send("loadstart");
      figures.duration = duration;
      figures.readyState = 1;
      send("loadedmetadata");
    },
    play() {
      figures.paused = false;
      send("play");
    },
    pause() {
      figures.paused = true;
      send("pause");
    },
    seek(to: number) {
      audio.currentTime = to;
      send("seeked");
    },
    end() {
      audio.currentTime = figures.duration;
      figures.paused = true;
      figures.ended = true;
      send("pause");
      send("ended");
    },
  };
}
