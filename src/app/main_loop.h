// The main menu loop: the main screen and its bar, the pull-down menu of the bar item chosen,
// the item's action, and the moves to the neighbouring pull-downs, until a quit item is chosen.
#pragma once

#include "app/session.h"

namespace billing::app {

void runMainLoop(Session& session);

}  // namespace billing::app
