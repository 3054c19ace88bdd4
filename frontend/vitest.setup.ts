// Shared set-up of the unit tests: every catalogue loaded, as in the application once its first
// screen has been painted.
import { configure } from "@testing-library/react";
import { initI18n, loadAllCatalogues } from "./shared/lib/i18n/i18n";

// A screen's first lazy modules are transformed on first import; on a loaded machine that alone
// can outlast Testing Library's default second, so its waits get a deadline that fits.
configure({ asyncUtilTimeout: 5000 });

initI18n();
await loadAllCatalogues();
