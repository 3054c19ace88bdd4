import { CircleX, Repeat, Repeat1, Repeat2 } from "lucide-react";
import { useTranslation } from "react-i18next";
import type { RepeatMode } from "../../shared/lib/player/audio-track";
import { cutTitle } from "./bar-text";
import { iconButtonClass } from "./player-style";

const NEXT_MODE: Record<RepeatMode, RepeatMode> = { none: "one", one: "all", all: "none" };

const REPEAT_LABEL: Record<RepeatMode, string> = {
  none: "button.repeat_none",
  one: "button.repeat_one",
  all: "button.repeat_all",
};

export function TitleBlock({
  title,
  repeatMode,
  onRepeatMode,
  onStop,
}: {
  title: string;
  repeatMode: RepeatMode;
  onRepeatMode: (mode: RepeatMode) => void;
  onStop: () => void;
}) {
  const { t } = useTranslation();
  const RepeatIcon = repeatMode === "one" ? Repeat1 : repeatMode === "all" ? Repeat2 : Repeat;
  return (
    <div className="flex min-w-0 flex-1 items-center gap-2">
      <p dir="auto" className="min-w-0 truncate text-[13px] font-bold italic" title={title}>
        {cutTitle(title)}
      </p>
      <button
        type="button"
        className={`${iconButtonClass} text-ocean`}
        aria-label={t("button.stop")}
        onClick={onStop}
      >
        <CircleX aria-hidden size={20} />
      </button>
      {/* Filled while a repeat mode is on, so "one" never passes for "none" at a glance. */}
      <button
        type="button"
        className={`${iconButtonClass} aria-pressed:bg-[#2d6b8f] aria-pressed:text-white aria-pressed:hover:bg-[#2d6b8f]/80`}
        aria-label={t(REPEAT_LABEL[repeatMode])}
        aria-pressed={repeatMode !== "none"}
        data-mode={repeatMode}
        onClick={() => onRepeatMode(NEXT_MODE[repeatMode])}
      >
        <RepeatIcon aria-hidden size={20} />
      </button>
    </div>
  );
}
