// Closing the window lets the page finish first: the close asks the view, whose page runs its
// "beforeunload" handlers (the player writes down where the track was), and the view's own close
// then takes the window down. A page that does not answer soon is not waited for.
#pragma once

#include "shell/main_view.hpp"

namespace tolmar {

void connect_window_close(MainView& main);

}  // namespace tolmar
