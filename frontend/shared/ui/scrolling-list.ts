// A list that scrolls inside a menu or panel. WebKitGTK's overlay scrollbar lies over the
// rightmost 20 px or so and takes the presses there, so the rows end before it: their icons at
// the right-hand end stay pressable.
export const scrollingListClass = "overflow-y-auto pr-5";
