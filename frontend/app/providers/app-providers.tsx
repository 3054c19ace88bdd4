import type { ReactNode } from "react";
import { RouterProvider } from "react-router";
import { LanguageProvider } from "../../shared/lib/i18n/language-context";
import { rememberComponentStack } from "../component-stacks";
import { AppErrorBoundary } from "../error-boundary";
import { AudioPlayerProvider } from "../../shared/lib/player/audio-player-provider";
import { SermonProvider } from "../../shared/lib/reading/sermon-provider";
import { TextSizeProvider } from "../../shared/lib/settings/text-size";
import { KeptTextSize } from "../../shared/lib/settings/kept-text-size";
import { ThemeProvider } from "../../frame/theme/theme-provider";
import type { AppRouter } from "../router";
import { Splash } from "../splash";

export const splashDurationMs = 1000;

export interface AppProvidersProps {
  router: AppRouter;
  /** The global audio player bar, shown on every route. */
  playerBar?: ReactNode;
  /** Mounted beside the router: hosts of imperative dialogs and the like. */
  overlays?: ReactNode;
  /** What the splash waits for besides its time (the catalogue of the stored language). */
  ready?: Promise<unknown>;
}

/** The shared state holders around the router, outermost first. */
export function AppProviders({ router, playerBar, overlays, ready }: AppProvidersProps) {
  return (
    <AppErrorBoundary>
      <Splash durationMs={splashDurationMs} ready={ready}>
        <LanguageProvider>
          <AudioPlayerProvider bar={playerBar}>
            <ThemeProvider>
              <TextSizeProvider>
                <KeptTextSize />
                <SermonProvider number="1" verseNumber="" search="">
                  <RouterProvider router={router} onError={rememberComponentStack} />
                  {overlays}
                </SermonProvider>
              </TextSizeProvider>
            </ThemeProvider>
          </AudioPlayerProvider>
        </LanguageProvider>
      </Splash>
    </AppErrorBoundary>
  );
}
