import { useCallback } from "react";
import { useNavigate } from "react-router";
import { useSermon } from "../../shared/lib/reading/sermon-provider";
import { useLanguage } from "../../shared/lib/i18n/language-context";
import type { LanguageChoice } from "../../shared/lib/i18n/language";

/**
 * Choosing a language from the landing page: it becomes current and stored, the sermon screens
 * start again from the first sermon, and the sermons open. Whether the language's database is on
 * disk is left to the sermon screen, which fetches it when it first needs it.
 */
export function useChooseLanguage(): (choice: LanguageChoice) => void {
  const { setDefaultLangue } = useLanguage();
  const { setNumber, setVerseNumber } = useSermon();
  const navigate = useNavigate();
  return useCallback(
    (choice: LanguageChoice) => {
      setDefaultLangue(choice);
      setNumber("1");
      setVerseNumber("");
      void navigate("/sermons");
    },
    [setDefaultLangue, setNumber, setVerseNumber, navigate],
  );
}
