// The bar's colours: olive ground, controls filled in a deep blue.
export const BAR_OLIVE = "#a0a83b";
export const CONTROL_BLUE = "#2d6b8f";

export const iconButtonClass =
  "inline-flex size-8 cursor-pointer items-center justify-center rounded-full text-[#2d6b8f] " +
  "hover:bg-white/30 focus-visible:outline-2 focus-visible:outline-[#2d6b8f]";
