// Texts of the player bar that are computed rather than looked up.

/** The title as the bar shows it: its first 50 characters, "..." after a longer one. */
export function cutTitle(title: string, limit = 50): string {
  const characters = Array.from(title);
  return characters.length > limit ? `${characters.slice(0, limit).join("")}...` : title;
}

/** Seconds as m:ss, or h:mm:ss from an hour on; 0:00 while unknown. */
export function formatTime(seconds: number): string {
  if (!Number.isFinite(seconds) || seconds < 0) return "0:00";
  const whole = Math.floor(seconds);
  const h = Math.floor(whole / 3600);
  const m = Math.floor((whole % 3600) / 60);
  const s = String(whole % 60).padStart(2, "0");
  return h > 0 ? `${h}:${String(m).padStart(2, "0")}:${s}` : `${m}:${s}`;
}
