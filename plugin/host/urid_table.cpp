/*
 * Maps URIs to URIDs by linear search over a list kept in first-seen order; mapOf is the C
 * callback that plugins and UIs call.
 */
#include "urid_table.h"

#include <algorithm>

LV2_URID UridTable::map(const char *uri)
{
    const auto found = std::find(uris_.begin(), uris_.end(), uri);
    if (found != uris_.end())
        return static_cast<LV2_URID>(found - uris_.begin() + 1);
    uris_.emplace_back(uri);
    return static_cast<LV2_URID>(uris_.size());
}

LV2_URID UridTable::mapOf(LV2_URID_Map_Handle handle, const char *uri)
{
    return static_cast<UridTable *>(handle)->map(uri);
}
