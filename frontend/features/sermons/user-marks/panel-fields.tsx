// The panel's filter fields: language, sermon number, colour and words.
import { useTranslation } from "react-i18next";
import { COLOUR_NAMES, HIGHLIGHT_COLOURS } from "./mark-colours";
import type { MarkFilter } from "./panel-filter";

const fieldClass =
  "min-w-0 rounded-md border border-line bg-white px-2 py-1 text-ink focus-visible:ring-2 " +
  "focus-visible:ring-ocean focus-visible:outline-none dark:bg-neutral-900 dark:text-white " +
  "dark:focus-visible:ring-white";

interface ChoiceProps {
  label: string;
  value: string;
  /** The first choice, "" in value: no filter. */
  any: string;
  choices: { value: string; label: string }[];
  onChange: (value: string) => void;
}

function Choice({ label, value, any, choices, onChange }: ChoiceProps) {
  return (
    <select
      aria-label={label}
      value={value}
      onChange={(e) => onChange(e.target.value)}
      className={fieldClass}
    >
      <option value="">{any}</option>
      {choices.map((choice) => (
        <option key={choice.value} value={choice.value}>
          {choice.label}
        </option>
      ))}
    </select>
  );
}

function Words({
  label,
  value,
  onChange,
  numeric,
}: {
  label: string;
  value: string;
  onChange: (value: string) => void;
  numeric?: boolean;
}) {
  return (
    <input
      type={numeric ? "text" : "search"}
      inputMode={numeric ? "numeric" : undefined}
      dir="auto"
      aria-label={label}
      placeholder={label}
      value={value}
      onChange={(e) => onChange(e.target.value)}
      className={fieldClass}
    />
  );
}

export interface PanelFieldsProps {
  filter: MarkFilter;
  languages: string[];
  onChange: (change: Partial<MarkFilter>) => void;
}

export function PanelFields({ filter, languages, onChange }: PanelFieldsProps) {
  const { t } = useTranslation();
  return (
    <div className="grid grid-cols-2 gap-2">
      <Choice
        label={t("marks.filter_language")}
        value={filter.lang}
        any={t("home.all_lng")}
        choices={languages.map((code) => ({ value: code, label: code }))}
        onChange={(lang) => onChange({ lang })}
      />
      <Words
        label={t("marks.filter_sermon")}
        value={filter.sermon}
        numeric
        onChange={(sermon) => onChange({ sermon })}
      />
      <Choice
        label={t("marks.filter_colour")}
        value={filter.color === undefined ? "" : String(filter.color)}
        any={t("marks.all_marks")}
        choices={HIGHLIGHT_COLOURS.map((c) => ({ value: String(c), label: t(COLOUR_NAMES[c]) }))}
        onChange={(color) => onChange({ color: color === "" ? undefined : Number(color) })}
      />
      <Words
        label={t("marks.filter_text")}
        value={filter.text}
        onChange={(text) => onChange({ text })}
      />
    </div>
  );
}
