// A bookmarked verse says so beside its number; a click on the sign opens the bookmark.
import { Bookmark } from "lucide-react";
import { useTranslation } from "react-i18next";
import type { Mark } from "../../../shared/lib/user-store/types";

export function VerseBookmark({ bookmark }: { bookmark: Mark }) {
  const { t } = useTranslation();
  return (
    <span
      role="img"
      aria-label={t("marks.bookmarked")}
      title={t("marks.bookmarked")}
      data-mark-id={bookmark.id}
      className="me-1 inline-flex cursor-pointer align-middle text-ocean dark:text-yellow-300"
    >
      <Bookmark aria-hidden size={16} fill="currentColor" />
    </span>
  );
}
