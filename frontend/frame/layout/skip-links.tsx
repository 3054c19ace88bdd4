import { useTranslation } from "react-i18next";
import { useAudioPlayer } from "../../shared/lib/player/player-context";

/** Where the skip links lead: the screen's content, and the player bar while it is shown. */
export const CONTENT_ID = "content";
export const PLAYER_ID = "player";

const LINK_CLASS =
  "sr-only rounded-md bg-white px-3 py-2 text-ocean shadow-lg focus:not-sr-only focus:fixed focus:top-2 focus:left-2 focus:z-[60] focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none";

function SkipLink({ to, label }: { to: string; label: string }) {
  return (
    <a
      href={`#${to}`}
      // Hash routing: the address must not change; the focus moves instead.
      onClick={(event) => {
        event.preventDefault();
        document.getElementById(to)?.focus();
      }}
      className={LINK_CLASS}
    >
      {label}
    </a>
  );
}

/** The first Tab stops of the frame, shown when focused: past the sidebar and the header. */
export function SkipLinks() {
  const { t } = useTranslation();
  const player = useAudioPlayer();
  const playerShown = Boolean(player.audioUrl && player.playedAudioUrl);
  return (
    <>
      <SkipLink to={CONTENT_ID} label={t("button.skip_to_content")} />
      {playerShown ? <SkipLink to={PLAYER_ID} label={t("button.skip_to_player")} /> : null}
    </>
  );
}
