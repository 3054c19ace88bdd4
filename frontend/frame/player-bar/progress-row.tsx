import { useTranslation } from "react-i18next";
import { formatTime } from "./bar-text";
import { CONTROL_BLUE } from "./player-style";

const percent = (part: number, whole: number) =>
  whole > 0 ? Math.min(100, Math.max(0, (part / whole) * 100)) : 0;

/** Elapsed time, a seek bar that also shows how much is loaded, and the duration. */
export function ProgressRow({
  time,
  duration,
  loaded,
  onSeek,
}: {
  time: number;
  duration: number;
  loaded: number;
  onSeek: (seconds: number) => void;
}) {
  const { t } = useTranslation();
  const played = percent(time, duration);
  const buffered = Math.max(played, percent(loaded, duration));
  return (
    <div className="flex items-center gap-2 text-xs tabular-nums">
      <span>{formatTime(time)}</span>
      <input
        type="range"
        min={0}
        max={duration || 0}
        step="any"
        value={Math.min(time, duration || 0)}
        disabled={!duration}
        aria-label={t("button.seek")}
        aria-valuetext={`${formatTime(time)} / ${formatTime(duration)}`}
        data-loaded={Math.round(buffered)}
        onChange={(event) => onSeek(Number(event.target.value))}
        className="h-2 flex-1 cursor-pointer appearance-none rounded-full"
        style={{
          accentColor: CONTROL_BLUE,
          background:
            `linear-gradient(to right, ${CONTROL_BLUE} 0 ${played}%, ` +
            `rgb(45 107 143 / 0.4) ${played}% ${buffered}%, rgb(255 255 255 / 0.7) ${buffered}% 100%)`,
        }}
      />
      <span>{formatTime(duration)}</span>
    </div>
  );
}
