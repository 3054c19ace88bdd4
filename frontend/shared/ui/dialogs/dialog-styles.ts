// Class names shared by the dialogs: sand panels with ocean borders, dark grey in the dark theme.

export const overlayClass = "fixed inset-0 z-50 bg-black/40";

export const panelClass =
  "fixed top-1/2 left-1/2 z-50 w-[calc(100vw-2rem)] max-w-lg -translate-x-1/2 -translate-y-1/2 rounded-lg border-2 border-ocean bg-sand p-6 shadow-lg dark:border-white dark:bg-neutral-800 dark:text-white";

export const buttonClass =
  "inline-flex cursor-pointer items-center justify-center rounded-md bg-ocean px-4 py-2 text-sm font-medium text-white hover:opacity-90 focus-visible:ring-2 focus-visible:ring-ocean focus-visible:ring-offset-2 focus-visible:outline-none";

export const secondaryButtonClass =
  "inline-flex cursor-pointer items-center justify-center rounded-md border-2 border-ocean bg-white px-4 py-2 text-sm font-medium text-ocean hover:bg-sand focus-visible:ring-2 focus-visible:ring-ocean focus-visible:ring-offset-2 focus-visible:outline-none dark:border-white dark:bg-neutral-700 dark:text-white";
