// The prophet's biography at "/biographies": the portrait and the text of the current language.
import { useQuery } from "@tanstack/react-query";
import { useTranslation } from "react-i18next";
import { useTextSize } from "../../shared/lib/settings/text-size";
import { SafeHtml } from "../../shared/lib/html/safe-html";
import { useLanguage } from "../../shared/lib/i18n/language-context";
import { loadBiography } from "./queries/biography";
import { PageLoader } from "../../shared/ui/page-loader/page-loader";

export const PORTRAIT = "/images/photo-prophete.jpg";

// Headings of the text: bold, ocean blue, orange in the dark theme; 22 px to the text's 16, and
// in that proportion at every text size.
const headings =
  "[&_h1]:text-[1.375em] [&_h1]:font-bold [&_h1]:text-[#2d77a8] dark:[&_h1]:text-[orange] " +
  "[&_h2]:text-[1.375em] [&_h2]:font-bold [&_h2]:text-[#2d77a8] dark:[&_h2]:text-[orange]";

export default function BiographyScreen() {
  const { t } = useTranslation();
  const { lng } = useLanguage();
  const { textSize } = useTextSize();
  // An empty table is no failure: the loader simply stays.
  const query = useQuery({
    queryKey: ["biography", lng],
    queryFn: async () => (await loadBiography(lng)) ?? null,
  });
  const biography = query.data;
  // A refresh of an answer already shown (the window regaining focus) does not hide it.
  const running = query.isLoading;
  const failed = query.isError;
  const waiting = t("home.waiting");
  const unavailable = t("home.search_not_found_pred_message");

  return (
    <section aria-label={t("home.biography")} className="mt-10">
      {running ? <p>{waiting}</p> : failed ? <p>{unavailable}</p> : null}
      <PageLoader
        loadMessage={running ? waiting : unavailable}
        isLoading={!biography || running || failed}
      >
        <article className="text-justify" style={{ fontSize: `${textSize}px` }}>
          <img
            src={PORTRAIT}
            alt=""
            width={200}
            height={200}
            className="float-left mr-4 mb-2 h-[200px] w-[200px] object-cover"
          />
          {biography?.description ? (
            <SafeHtml
              data-testid="biography-text"
              html={biography.description}
              className={headings}
            />
          ) : null}
        </article>
      </PageLoader>
    </section>
  );
}
