import { Volume2, VolumeX } from "lucide-react";
import { useTranslation } from "react-i18next";
import { CONTROL_BLUE, iconButtonClass } from "./player-style";

export function VolumeControl({
  volume,
  muted,
  onVolume,
  onMuted,
}: {
  volume: number;
  muted: boolean;
  onVolume: (volume: number) => void;
  onMuted: (muted: boolean) => void;
}) {
  const { t } = useTranslation();
  const level = muted ? 0 : volume;
  const Icon = level === 0 ? VolumeX : Volume2;
  return (
    <div className="flex items-center gap-1">
      <button
        type="button"
        className={iconButtonClass}
        aria-label={muted ? t("button.unmute") : t("button.mute")}
        onClick={() => onMuted(!muted)}
      >
        <Icon aria-hidden size={20} />
      </button>
      <input
        type="range"
        min={0}
        max={1}
        step={0.01}
        value={level}
        aria-label={t("button.volume")}
        onChange={(event) => onVolume(Number(event.target.value))}
        className="w-20 cursor-pointer"
        style={{ accentColor: CONTROL_BLUE }}
      />
    </div>
  );
}
