import { useEffect, useRef } from "react";
import { command, LISTENING, playerEvent } from "./player-messages";

/**
 * The video service's player in a frame of its own: none of its scripts run in our page. It is
 * told to report its events once the frame has loaded, and paused when it reports ready. Without
 * network the frame stays empty and no event ever comes; nothing waits for one.
 */
export function EmbeddedPlayer({ src, title }: { src: string; title: string }) {
  const frame = useRef<HTMLIFrameElement>(null);
  const origin = new URL(src).origin;

  useEffect(() => {
    const onMessage = (e: MessageEvent) => {
      const player = frame.current?.contentWindow;
      if (!player || e.source !== player || e.origin !== origin) return;
      if (playerEvent(e.data) === "onReady") player.postMessage(command("pauseVideo"), origin);
    };
    window.addEventListener("message", onMessage);
    return () => window.removeEventListener("message", onMessage);
  }, [origin]);

  return (
    <iframe
      ref={frame}
      src={src}
      title={title}
      onLoad={() => frame.current?.contentWindow?.postMessage(LISTENING, origin)}
      allow="encrypted-media; picture-in-picture; fullscreen"
      allowFullScreen
      referrerPolicy="strict-origin-when-cross-origin"
      className="block h-[400px] w-full border-0"
    />
  );
}
