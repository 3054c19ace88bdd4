// The landing page's way back to the sermon read last in the chosen language. Only bridge calls:
// the page stays light at first paint.
import { useNavigate } from "react-router";
import { useLanguage } from "../../shared/lib/i18n/language-context";
import { useSermon } from "../../shared/lib/reading/sermon-provider";
import { useLastReading } from "../../shared/lib/reading/use-last-reading";
import type { LastReading } from "../../shared/lib/user-store/types";
import { ContinueReading } from "../../shared/ui/continue-reading/continue-reading";

export function LandingContinue({ className }: { className: string }) {
  const { lng } = useLanguage();
  const { setNumber, setVerseNumber } = useSermon();
  const navigate = useNavigate();
  const last = useLastReading(lng);
  if (!last) return null;
  // No verse is asked for: the reader returns to where the sermon was left.
  const onContinue = ({ sermon }: LastReading) => {
    setVerseNumber("");
    setNumber(String(sermon));
    void navigate("/sermons");
  };
  return <ContinueReading last={last} onContinue={onContinue} className={className} />;
}
