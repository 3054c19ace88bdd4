/*
 * Turns encoded picture bytes into a cairo surface with the picture's size, or gives a reason when
 * it cannot. A GdkPixbuf loader decodes the bytes, the embedded orientation is applied, and the
 * pixels are then copied into cairo's layout. Width and height are those after turning. A JPEG
 * that needed no turning also gets its original bytes attached to the surface, next to the pixels.
 */
#include "pdf/picture.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

namespace tolmar::pdf {
namespace {

bool is_jpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() > 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

// Cairo wants premultiplied alpha in native-endian 32-bit words.
SurfaceOwned surface_of(GdkPixbuf* pixbuf) {
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const int in_stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* in = gdk_pixbuf_read_pixels(pixbuf);
  SurfaceOwned surface(
      cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height));
  // Cairo hands back a surface in an error state rather than null, so the status has to be checked
  // before the pixel pointer is used.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(surface.get());
  unsigned char* out = cairo_image_surface_get_data(surface.get());
  const int out_stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    const guchar* src = in + static_cast<std::ptrdiff_t>(y) * in_stride;
    auto* dst = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * out_stride);
    for (int x = 0; x < width; ++x, src += channels) {
      const std::uint32_t a = alpha ? src[3] : 0xff;
      // Multiplies by alpha, rounding to nearest: c = 200 with a = 128 gives (25600 + 127) / 255 =
      // 100, and with a = 255 the value stays as it was.
      auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      dst[x] = a << 24 | pre(src[0]) << 16 | pre(src[1]) << 8 | pre(src[2]);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

}  // namespace

std::optional<DecodedPicture> decode_picture(std::span<const std::uint8_t> bytes,
                                             std::string& why) {
  if (bytes.empty()) {
    why = "no picture bytes";
    return std::nullopt;
  }
  GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
  ErrorSlot error;
  if (!gdk_pixbuf_loader_write(loader.get(), bytes.data(), bytes.size(), error.out()) ||
      !gdk_pixbuf_loader_close(loader.get(), error.out())) {
    why = error ? error.message() : "unknown error";
    return std::nullopt;
  }
  GdkPixbuf* loaded = gdk_pixbuf_loader_get_pixbuf(loader.get());  // owned by the loader
  if (loaded == nullptr) {
    why = "not a picture";
    return std::nullopt;
  }
  // A JPEG may carry its turn in EXIF; the PDF shows it turned as viewers do.
  GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_apply_embedded_orientation(loaded));
  const gchar* orientation = gdk_pixbuf_get_option(loaded, "orientation");
  const bool turned = orientation != nullptr && std::strcmp(orientation, "1") != 0;
  DecodedPicture picture{surface_of(pixbuf.get()), gdk_pixbuf_get_width(pixbuf.get()),
                         gdk_pixbuf_get_height(pixbuf.get())};
  if (!picture.surface) {
    why = "no memory for the picture";
    return std::nullopt;
  }
  // The original bytes hold the pixels before turning, so a turned JPEG must go without them or
  // the PDF would show it unturned.
  if (is_jpeg(bytes) && !turned) {
    // The surface can outlive the caller's span, so it gets a copy, which cairo releases with
    // g_free when the surface drops it.
    auto* copy = static_cast<unsigned char*>(g_malloc(bytes.size()));
    std::memcpy(copy, bytes.data(), bytes.size());
    cairo_surface_set_mime_data(picture.surface.get(), CAIRO_MIME_TYPE_JPEG, copy, bytes.size(),
                                g_free, copy);
  }
  return picture;
}

}  // namespace tolmar::pdf
