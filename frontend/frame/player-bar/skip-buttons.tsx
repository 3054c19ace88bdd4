// Back and forward by thirty or ten seconds, in the order a listener reads them: the far steps
// outside, the near ones beside play.
import { RotateCcw, RotateCw } from "lucide-react";
import type { RefObject } from "react";
import { useTranslation } from "react-i18next";
import { skipBy } from "../../shared/lib/player/skip-by";
import { iconButtonClass } from "./player-style";

const BACK = [
  { seconds: -30, label: "player_more.back_30" },
  { seconds: -10, label: "player_more.back_10" },
] as const;
const FORWARD = [
  { seconds: 10, label: "player_more.forward_10" },
  { seconds: 30, label: "player_more.forward_30" },
] as const;

export function SkipButtons({
  audioRef,
  direction,
}: {
  audioRef: RefObject<HTMLAudioElement | null>;
  direction: "back" | "forward";
}) {
  const { t } = useTranslation();
  const Icon = direction === "back" ? RotateCcw : RotateCw;
  return (direction === "back" ? BACK : FORWARD).map(({ seconds, label }) => (
    <button
      key={seconds}
      type="button"
      className={`${iconButtonClass} relative`}
      aria-label={t(label)}
      data-skip={seconds}
      onClick={() => {
        const audio = audioRef.current;
        if (audio) skipBy(audio, seconds);
      }}
    >
      <Icon aria-hidden size={22} strokeWidth={1.75} />
      <span aria-hidden className="absolute text-[8px] leading-none font-bold">
        {Math.abs(seconds)}
      </span>
    </button>
  ));
}
