// How the player tells the user something (the offline notice). The player's engine sits below
// the widgets and may not reach up to them, so the application registers its alert dialog here.
type Notice = (text: string) => void;

const fallback: Notice = (text) => console.warn(text);
let current: Notice = fallback;

/** Installs the notice shown to the user; returns a function that removes it again. */
export function setPlayerNotice(notice: Notice): () => void {
  current = notice;
  return () => {
    if (current === notice) current = fallback;
  };
}

export function showPlayerNotice(text: string): void {
  current(text);
}
