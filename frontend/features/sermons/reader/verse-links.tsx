import { useTranslation } from "react-i18next";
import type { Link } from "../queries/sermon-schema";
import { linkCaption } from "./link-files";

export interface VerseLinksProps {
  links: readonly Link[];
  /** Percent of the verse's last link download; shown while it runs. */
  percent: number | undefined;
  onActivate: (link: Link) => void;
}

const linkClass =
  "cursor-pointer rounded-md bg-blue-600 px-3 py-1 text-sm text-white hover:bg-blue-700 " +
  "focus-visible:ring-2 focus-visible:ring-ocean focus-visible:ring-offset-2 focus-visible:outline-none";

/** A verse's attached audio, video and documents. */
export function VerseLinks({ links, percent, onActivate }: VerseLinksProps) {
  const { t } = useTranslation();
  const word = t("table.lien_audio");
  const running = percent !== undefined && percent > 0 && percent < 100;
  return (
    <div className="flex flex-wrap items-center gap-2">
      {links.map((link, i) => (
        <button
          key={`${i}-${link.url}`}
          type="button"
          className={linkClass}
          onClick={() => onActivate(link)}
        >
          {linkCaption(link, i + 1, links.length, word)}
        </button>
      ))}
      {running ? <span className="text-sm font-medium">{percent}%</span> : null}
    </div>
  );
}
