import { LandingFlags } from "./landing-flags";
import { LandingFooter } from "./landing-footer";
import { LandingPicture } from "./landing-picture";
import { LandingTopBar } from "./landing-top-bar";

/** The first screen of every run: the window's full height, never scrolling. */
export function LandingPage() {
  return (
    <div className="flex h-screen flex-col overflow-hidden bg-white">
      <LandingTopBar />
      <main className="flex h-[87vh] min-h-0 flex-col">
        <LandingFlags />
        <LandingPicture />
      </main>
      <LandingFooter />
    </div>
  );
}
