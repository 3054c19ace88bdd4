// Shared set-up of the unit tests (none needed yet beyond the DOM environment).
export {};
