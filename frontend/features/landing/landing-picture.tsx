import { useTranslation } from "react-i18next";
import { openLink } from "../../shared/lib/bridge/open-link";
import { downloadPageAddress } from "./external-links";

// The reference is the same in every language.
const quotationReference = "1Cor 2:4, 1Cor 4:20";

/** The packaged picture with its title lines, the quotation, and the invitation to share. */
export function LandingPicture() {
  const { t } = useTranslation();
  return (
    <section
      aria-labelledby="landing-picture-title"
      className="flex min-h-0 flex-1 flex-col items-center justify-between overflow-hidden bg-indigo bg-cover bg-center bg-no-repeat px-4 py-6"
      style={{ backgroundImage: "url(/images/1080X564.png)" }}
    >
      <div className="flex flex-col items-center gap-1 text-center drop-shadow-md">
        <h2
          id="landing-picture-title"
          className="text-3xl font-bold text-yellow-200 md:text-4xl lg:text-5xl"
        >
          {t("home.first_image_title")}
        </h2>
        <p className="text-xl font-semibold tracking-widest text-white uppercase md:text-2xl">
          {t("home.second_image_title")}
        </p>
        <p className="text-xl font-bold text-amber-500 md:text-2xl">
          {t("home.third_image_title")}
        </p>
      </div>

      <div className="flex w-full flex-col items-center gap-20">
        <figure className="w-full max-w-4xl rounded-lg bg-white/95 px-6 py-4 shadow-lg">
          <blockquote className="text-center text-lg text-indigo italic md:text-xl">
            &quot;{t("home.image_message")}&quot;
          </blockquote>
          <figcaption className="mt-2 text-right font-bold text-blue-900">
            {quotationReference}
          </figcaption>
        </figure>

        <div className="flex flex-wrap items-center justify-center gap-3 rounded-lg bg-white px-4 py-2 shadow-md">
          <span className="font-semibold text-red-600">{t("home.share_message")}</span>
          <button
            type="button"
            onClick={() => void openLink(downloadPageAddress())}
            className="cursor-pointer rounded-md border border-indigo bg-white px-3 py-1 text-sm font-medium text-indigo hover:bg-ocean hover:text-white focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none"
          >
            {t("home.share_button_title")}
          </button>
        </div>
      </div>
    </section>
  );
}
