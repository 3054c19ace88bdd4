// The hymns at "/hymns": album by album, filtered by title or lyrics, each with its audio and its
// lyrics, which can be exported as a PDF document.
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { useTextSize } from "../../shared/lib/settings/text-size";
import { useLanguage } from "../../shared/lib/i18n/language-context";
import { exportHymnPdf } from "./pdf/export-hymn-pdf";
import type { Album, Hymn } from "../../shared/lib/queries/content-types";
import { DataTable, type DataColumn } from "../../shared/ui/data-table/data-table";
import { SortToggle } from "../../shared/ui/data-table/sort-toggle";
import { SearchableSelect } from "../../shared/ui/searchable-select/searchable-select";
import { PageLoader } from "../../shared/ui/page-loader/page-loader";
import { HymnActions } from "./hymn-actions";
import { LyricsDialog } from "./lyrics-dialog";
import { useAlbums, useHymnAlbum, useHymns } from "./use-hymn-lists";

export default function HymnsScreen() {
  const { t } = useTranslation();
  const { lng } = useLanguage();
  const { textSize } = useTextSize();
  const [chosenAlbum, setChosenAlbum] = useState<number | undefined>(undefined);
  const [search, setSearch] = useState("");
  const [lyricsOf, setLyricsOf] = useState<Hymn | undefined>(undefined);

  const albums = useAlbums(lng);
  const albumList = useMemo(() => albums.data ?? [], [albums.data]);
  const current: Album | undefined =
    albumList.find((album) => album.id === chosenAlbum) ?? albumList[0];
  const albumItems = useMemo(
    () => albumList.map((album) => ({ id: album.id, title: album.title })),
    [albumList],
  );
  const hymns = useHymns(lng, current?.id, search);
  const dialogAlbum = useHymnAlbum(lng, lyricsOf?.album_id);

  const columns = useMemo<DataColumn<Hymn>[]>(
    () => [
      {
        id: "title",
        key: "title",
        header: (sort) => <SortToggle label={t("table.titre")} sort={sort} />,
        cell: (hymn) => (
          <div className="w-[18.75rem] break-words whitespace-normal">{hymn.title}</div>
        ),
      },
      {
        id: "actions",
        cell: (hymn) => <HymnActions hymn={hymn} onLyrics={setLyricsOf} />,
      },
    ],
    [t],
  );

  const print = (hymn: Hymn, album: Album | undefined) => {
    setLyricsOf(undefined);
    void exportHymnPdf(hymn, album, lng);
  };

  const failed = hymns.isError;
  return (
    <section aria-label={t("home.hymns")} className="flex flex-col gap-4">
      <div className="sticky top-(--header-height) z-30 -mx-4 -mt-4 flex min-h-16 items-center justify-end border-b border-line bg-page px-4 py-2">
        {albumList.length > 0 ? (
          <SearchableSelect
            title={current?.title ?? t("table.singers")}
            items={albumItems}
            columnName="title"
            type="singer"
            onChoose={({ id }) => setChosenAlbum(id)}
          />
        ) : null}
      </div>
      <PageLoader
        loadMessage={hymns.isFetching ? t("home.waiting") : t("home.search_not_found_pred_message")}
        isLoading={hymns.data === undefined || failed}
      >
        <DataTable
          columns={columns}
          rows={hymns.data}
          filter={search}
          onFilterChange={setSearch}
          filterPlaceholder={t("table.filter_by_title")}
        />
      </PageLoader>
      <LyricsDialog
        hymn={lyricsOf}
        album={dialogAlbum.data}
        fontSize={textSize}
        onClose={() => setLyricsOf(undefined)}
        onPrint={print}
      />
    </section>
  );
}
