/*
 * Renders the kick every note plays, its click noise seeded with kClickSeed.
 */
#include "played_kick.h"

#include "plugin_description.h"

namespace quor::plugin {

std::unique_ptr<PlaySound> renderPlayedKick(const ControlPositions &positions)
{
    return renderPlay(positions, kClickSeed, 0);
}

} // namespace quor::plugin
