// Shared set-up of the unit tests: every catalogue loaded, as in the application once its first
// screen has been painted.
import { initI18n, loadAllCatalogues } from "./shared/lib/i18n/i18n";

initI18n();
await loadAllCatalogues();
