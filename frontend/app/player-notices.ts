import { setPlayerNotice } from "../shared/lib/player/player-notices";
import { showAlert } from "../shared/ui/dialogs/alert-store";

/** The player's own notices (offline) go through the application's alert dialog. */
export function alertPlayerNotices(): () => void {
  return setPlayerNotice((text) => void showAlert(text));
}
