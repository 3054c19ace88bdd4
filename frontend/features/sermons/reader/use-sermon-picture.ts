// A sermon's picture: from the language's database, else from the common one; none when neither
// has it.
import { useEffect, useState } from "react";
import { commonSermonImage, sermonImage } from "../queries/sermon-images";

async function findPicture(locale: string, name: string): Promise<string | null> {
  try {
    return (await sermonImage(locale, name)).blobUrl;
  } catch (languageError) {
    try {
      return (await commonSermonImage(locale, name)).blobUrl;
    } catch (commonError) {
      console.error(`No picture ${name}:`, languageError, commonError);
      return null;
    }
  }
}

/** The in-memory address of the picture named `cover`, or null. */
export function useSermonPicture(locale: string, cover: string | null | undefined): string | null {
  const wanted = cover ? `${locale}/${cover}` : "";
  const [found, setFound] = useState<{ key: string; address: string | null }>({
    key: "",
    address: null,
  });
  useEffect(() => {
    if (!cover) return;
    const key = `${locale}/${cover}`;
    let address: string | null = null;
    let stale = false;
    void findPicture(locale, cover).then((picture) => {
      if (stale) {
        if (picture) URL.revokeObjectURL(picture);
        return;
      }
      address = picture;
      setFound({ key, address: picture });
    });
    return () => {
      stale = true;
      if (address) URL.revokeObjectURL(address);
    };
  }, [locale, cover]);
  // The last sermon's picture never shows under the next one while that one's is looked up.
  return found.key === wanted ? found.address : null;
}
