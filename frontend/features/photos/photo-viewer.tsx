import { RotateCcw, X, ZoomIn, ZoomOut, type LucideIcon } from "lucide-react";
import { Dialog } from "radix-ui";
import { useState, type MouseEvent } from "react";
import { useTranslation } from "react-i18next";
import { useReturnFocus } from "../../shared/ui/dialogs/return-focus";
import {
  BUTTON_STEP,
  canReset,
  canZoomOut,
  move,
  OPENED,
  press,
  release,
  transformOf,
  wheel,
  zoomBy,
  type ViewerState,
} from "./viewer-zoom";

// Not from the catalogue: screen readers meet this heading in every language.
const HEADING = "Image en plein écran";

const at = (e: MouseEvent) => ({ x: e.clientX, y: e.clientY });

// The wheel zooms the picture and never scrolls the page behind the viewer. React's own wheel
// listener is passive and cannot stop that, hence a listener of our own.
const holdPage = (viewer: HTMLElement | null) => {
  if (!viewer) return;
  const stop = (event: WheelEvent) => event.preventDefault();
  viewer.addEventListener("wheel", stop, { passive: false });
  return () => viewer.removeEventListener("wheel", stop);
};

/** A photo over the whole window, with zoom buttons, wheel zoom and panning. */
export function PhotoViewer({
  url,
  alt,
  onClose,
}: {
  url: string;
  alt: string;
  onClose: () => void;
}) {
  const { t } = useTranslation();
  const returnFocus = useReturnFocus();
  // Mounted on each opening, so every opening starts at zoom 1 and offset 0,0.
  const [view, setView] = useState<ViewerState>(OPENED);
  const tools: [string, LucideIcon, () => void, boolean][] = [
    [t("button.zoom_in"), ZoomIn, () => setView((v) => zoomBy(v, BUTTON_STEP)), false],
    [
      t("button.zoom_out"),
      ZoomOut,
      () => setView((v) => zoomBy(v, -BUTTON_STEP)),
      !canZoomOut(view),
    ],
    [t("button.reset_zoom"), RotateCcw, () => setView(OPENED), !canReset(view)],
    [t("button.close"), X, onClose, false],
  ];
  return (
    <Dialog.Root open onOpenChange={(open) => (open ? undefined : onClose())}>
      <Dialog.Portal>
        <Dialog.Content
          {...returnFocus}
          ref={holdPage}
          aria-describedby={undefined}
          data-testid="photo-viewer"
          className="fixed inset-0 z-50 flex items-center justify-center overflow-hidden bg-sand dark:bg-neutral-900"
        >
          <Dialog.Title className="sr-only">{HEADING}</Dialog.Title>
          <img
            src={url}
            alt={alt}
            draggable={false}
            data-zoom={view.zoom}
            onWheel={(e) => {
              const { deltaY } = e;
              setView((v) => wheel(v, deltaY));
            }}
            onMouseDown={(e) => {
              const mouse = at(e);
              setView((v) => press(v, mouse));
            }}
            onMouseMove={(e) => {
              const mouse = at(e);
              setView((v) => move(v, mouse));
            }}
            onMouseUp={() => setView(release)}
            onMouseLeave={() => setView(release)}
            style={{
              transform: transformOf(view),
              transition: view.grab ? "none" : "transform 0.2s ease",
            }}
            className={`max-h-full max-w-full object-contain select-none ${view.zoom > 1 ? "cursor-grab" : ""}`}
          />
          <div className="absolute right-4 bottom-4 flex gap-2 rounded-lg bg-black/60 p-2">
            {tools.map(([label, Icon, action, disabled]) => (
              <button
                key={label}
                type="button"
                title={label}
                aria-label={label}
                disabled={disabled}
                onClick={action}
                className="inline-flex size-10 cursor-pointer items-center justify-center rounded-md text-white hover:bg-white/20 focus-visible:ring-2 focus-visible:ring-white focus-visible:outline-none disabled:cursor-default disabled:opacity-40"
              >
                <Icon aria-hidden="true" size={22} />
              </button>
            ))}
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
