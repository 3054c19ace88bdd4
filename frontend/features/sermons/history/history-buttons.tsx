import { ArrowLeft, ArrowRight } from "lucide-react";
import { useTranslation } from "react-i18next";
import { BAND_TOOL_CLASS } from "../reader/reader-band";
import type { HistoryMoves } from "./use-history-moves";

const buttonClass = `${BAND_TOOL_CLASS} disabled:cursor-default disabled:opacity-40 disabled:hover:bg-transparent`;

/** The band's back and forward buttons; their arrows follow the reading direction. */
export function HistoryButtons({ moves }: { moves: HistoryMoves }) {
  const { t } = useTranslation();
  const buttons = [
    { label: t("reading.back"), Icon: ArrowLeft, able: moves.canBack, press: moves.back },
    { label: t("reading.forward"), Icon: ArrowRight, able: moves.canForward, press: moves.forward },
  ];
  return (
    <div className="flex items-center gap-1">
      {buttons.map(({ label, Icon, able, press }) => (
        <button
          key={label}
          type="button"
          className={buttonClass}
          aria-label={label}
          title={label}
          disabled={!able}
          onClick={press}
        >
          <Icon aria-hidden size={20} className="rtl:-scale-x-100" />
        </button>
      ))}
    </div>
  );
}
