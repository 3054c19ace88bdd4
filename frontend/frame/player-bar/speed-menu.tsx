// The playback speed: 0.75× to 2×, pitch kept; the choice is kept for the next runs.
import { useTranslation } from "react-i18next";
import { SPEEDS, speedLabel, type Speed } from "../../shared/lib/player/playback-speed";
import { ChoiceMenu } from "./choice-menu";

export function SpeedMenu({ speed, onSpeed }: { speed: Speed; onSpeed: (speed: Speed) => void }) {
  const { t, i18n } = useTranslation();
  const label = (value: number) => speedLabel(value, i18n.language);
  return (
    <ChoiceMenu
      name={t("player_more.speed_current", { speed: label(speed) })}
      trigger={<span dir="ltr">{label(speed)}</span>}
      choices={SPEEDS.map((value) => ({ id: String(value), text: label(value) }))}
      current={String(speed)}
      onChoose={(id) => onSpeed(SPEEDS.find((value) => String(value) === id) ?? 1)}
      pressed={speed !== 1}
    />
  );
}
