// The sleep timer's choices: off, 15, 30 or 60 minutes, or the end of the track.
import { Moon } from "lucide-react";
import { useTranslation } from "react-i18next";
import { SLEEP_CHOICES, type SleepChoice } from "../../shared/lib/player/sleep-timer";
import { ChoiceMenu } from "./choice-menu";

const TEXT: Record<SleepChoice | "off", string> = {
  off: "player_more.sleep_off",
  15: "player_more.sleep_15",
  30: "player_more.sleep_30",
  60: "player_more.sleep_60",
  end: "player_more.sleep_end",
};

export function SleepMenu({
  choice,
  onChoice,
}: {
  choice: SleepChoice | undefined;
  onChoice: (choice: SleepChoice | undefined) => void;
}) {
  const { t } = useTranslation();
  const current = choice ?? "off";
  return (
    <ChoiceMenu
      name={t("player_more.sleep_current", { choice: t(TEXT[current]) })}
      trigger={<Moon aria-hidden size={18} />}
      choices={(["off", ...SLEEP_CHOICES] as const).map((id) => ({
        id: String(id),
        text: t(TEXT[id]),
      }))}
      current={String(current)}
      onChoose={(id) => onChoice(SLEEP_CHOICES.find((value) => String(value) === id))}
      pressed={choice !== undefined}
    />
  );
}
