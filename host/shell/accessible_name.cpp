#include "shell/accessible_name.hpp"

#include <atk/atk.h>

namespace tolmar {
namespace {

// Set once at start-up, before the accessibility bus first asks.
std::string& people_name() {
  static std::string name;
  return name;
}

const char* application_name(AtkObject*) { return people_name().c_str(); }

}  // namespace

void name_application_for_people(const std::string& product_name) {
  people_name() = product_name;
  // GTK 3's root accessible answers its name with the program name, which is our reverse-domain
  // identifier (the window class); its class is pointed at the product's name instead. GLib's
  // application name is left alone: GDK would title its hidden leader window with it.
  AtkObject* root = atk_get_root();
  if (root != nullptr) ATK_OBJECT_GET_CLASS(root)->get_name = application_name;
}

}  // namespace tolmar
