#include "plugin_parameters.h"

namespace quor::plugin::dpf {

std::string_view parameterName(ControlId id)
{
    switch (id) {
    case ControlId::clickAmount:
        return "Start Effect Amount";
    case ControlId::clickDecay:
        return "Start Effect Decay Rate";
    default:
        return controlSpec(id).label;
    }
}

std::string_view parameterUnit(ControlId id) { return id == ControlId::tune ? "ct" : ""; }

} // namespace quor::plugin::dpf
