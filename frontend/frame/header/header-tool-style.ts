// The look of every tool button in the header bar: a white circle of 32 px with a grey border.
// The header's menus use it for their triggers too, so the row stays even.
export const headerToolClass =
  "relative inline-flex size-8 shrink-0 cursor-pointer items-center justify-center rounded-full border border-gray-300 bg-white text-ocean shadow-xs hover:bg-gray-100 focus-visible:ring-2 focus-visible:ring-white focus-visible:ring-offset-2 focus-visible:ring-offset-indigo focus-visible:outline-none dark:text-neutral-800";
