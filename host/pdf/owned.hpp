// Owning pointers for the cairo, Pango and GObject values the renderer makes, so nothing is
// released by hand.
#pragma once

#include <cairo.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

namespace tolmar::pdf {

template <auto Release>
struct Releaser {
  template <typename T>
  void operator()(T* p) const {
    if (p != nullptr) Release(p);
  }
};

template <typename T>
using GObjectOwned = std::unique_ptr<T, Releaser<g_object_unref>>;
using CairoOwned = std::unique_ptr<cairo_t, Releaser<cairo_destroy>>;
using SurfaceOwned = std::unique_ptr<cairo_surface_t, Releaser<cairo_surface_destroy>>;
using AttrListOwned = std::unique_ptr<PangoAttrList, Releaser<pango_attr_list_unref>>;
using FontDescriptionOwned =
    std::unique_ptr<PangoFontDescription, Releaser<pango_font_description_free>>;
using LayoutIterOwned = std::unique_ptr<PangoLayoutIter, Releaser<pango_layout_iter_free>>;

}  // namespace tolmar::pdf
