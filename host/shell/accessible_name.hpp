// The name the desktop's accessibility bus gives the application, which screen readers announce.
#pragma once

#include <string>

namespace tolmar {

// Names the application `product_name` on the accessibility bus, which a screen reader announces.
// Call after GTK is initialised. The program name (the window class and application id) stays as
// it is.
void name_application_for_people(const std::string& product_name);

}  // namespace tolmar
