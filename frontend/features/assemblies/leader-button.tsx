import { useQuery } from "@tanstack/react-query";
import { CirclePlus } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useLanguage } from "../../shared/lib/i18n/language-context";
import { loadAssemblyHead } from "./queries/assemblies";
import { MessageDialog } from "../../shared/ui/dialogs/message-dialog";

/** The leader's name and phone; an assembly without a head or brother opens nothing. */
export function LeaderButton({ assemblyId }: { assemblyId: number }) {
  const { t } = useTranslation();
  const { lng } = useLanguage();
  const [open, setOpen] = useState(false);
  const head = useQuery({
    queryKey: ["assembly-head", lng, assemblyId],
    queryFn: () => loadAssemblyHead(lng, assemblyId),
    // No head is an answer, not a failure to try again.
    retry: false,
  });
  const brother = head.data?.brother;
  return (
    <>
      <button
        type="button"
        onClick={() => setOpen(brother !== undefined)}
        className="inline-flex size-8 cursor-pointer items-center justify-center rounded-md hover:bg-white/40 focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none"
      >
        {/* Not from the catalogue: the same label in every language. */}
        <span className="sr-only">Detail</span>
        <CirclePlus aria-hidden="true" size={18} />
      </button>
      {brother ? (
        <MessageDialog
          open={open}
          onClose={() => setOpen(false)}
          title={t("table.username_info")}
          message={
            <>
              <p>
                {t("table.name")}: {brother.full_name}
              </p>
              <p>
                {t("table.phone")}: {brother.phone}
              </p>
            </>
          }
        />
      ) : null}
    </>
  );
}
