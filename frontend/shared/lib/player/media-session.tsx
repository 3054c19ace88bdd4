// The desktop's media controls as a part of the player that renders nothing: loaded with the
// first track, since before one there is nothing to report or to control.
import type { AudioPlayerState } from "./player-context";
import { useMediaSession } from "./use-media-session";

export default function MediaSession({ player }: { player: AudioPlayerState }) {
  useMediaSession(player);
  return null;
}
