#pragma once

#include <string>

namespace quor::plugin {

// The bundle's two Turtle files, written from the control table and the
// plugin description so that neither lists the controls by hand.
std::string manifestTurtle();
std::string pluginTurtle();

} // namespace quor::plugin
