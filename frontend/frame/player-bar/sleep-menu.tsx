// The sleep timer's choices: off, 15, 30 or 60 minutes, or the end of the track; while minutes
// run, the button shows how many are left.
import { Moon } from "lucide-react";
import { useTranslation } from "react-i18next";
import { SLEEP_CHOICES, type SleepChoice } from "../../shared/lib/player/sleep-timer";
import { ChoiceMenu } from "./choice-menu";
import { useMinutesLeft } from "./use-minutes-left";

const TEXT: Record<SleepChoice | "off", string> = {
  off: "player_more.sleep_off",
  15: "player_more.sleep_15",
  30: "player_more.sleep_30",
  60: "player_more.sleep_60",
  end: "player_more.sleep_end",
};

export function SleepMenu({
  choice,
  setAt,
  onChoice,
}: {
  choice: SleepChoice | undefined;
  setAt: number | undefined;
  onChoice: (choice: SleepChoice | undefined) => void;
}) {
  const { t } = useTranslation();
  const current = choice ?? "off";
  const minutes = useMinutesLeft(choice, setAt);
  const chosen = t(TEXT[current]);
  return (
    <ChoiceMenu
      name={
        minutes === undefined
          ? t("player_more.sleep_current", { choice: chosen })
          : t("player_more.sleep_left", { choice: chosen, minutes })
      }
      trigger={
        <>
          <Moon aria-hidden size={18} />
          {minutes === undefined ? null : <span aria-hidden>{minutes}</span>}
        </>
      }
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
