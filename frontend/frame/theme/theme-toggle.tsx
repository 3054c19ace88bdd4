import { Moon, Sun } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useTheme } from "./theme-provider";
import { headerToolClass } from "../header/header-tool-style";

/** A sun in the dark theme, a moon in the light one; each click switches and stores the theme. */
export function ThemeToggle() {
  const { t } = useTranslation();
  const { theme, toggleTheme } = useTheme();
  const dark = theme === "dark";
  return (
    <button
      type="button"
      className={headerToolClass}
      onClick={toggleTheme}
      aria-label={t("button.toggle_theme")}
      aria-pressed={dark}
      title={t("button.toggle_theme")}
    >
      {dark ? <Sun aria-hidden="true" size={16} /> : <Moon aria-hidden="true" size={16} />}
    </button>
  );
}
