#include "shell/accessible_name.hpp"

#include <atk/atk.h>
#include <glib.h>

namespace tolmar {
namespace {

const char* application_name(AtkObject*) { return g_get_application_name(); }

}  // namespace

void name_application_for_people(const std::string& product_name) {
  g_set_application_name(product_name.c_str());
  // GTK 3's root accessible answers its name with the program name, which is our reverse-domain
  // identifier; nothing else sets it, so its class is pointed at the application name instead.
  AtkObject* root = atk_get_root();
  if (root != nullptr) ATK_OBJECT_GET_CLASS(root)->get_name = application_name;
}

}  // namespace tolmar
