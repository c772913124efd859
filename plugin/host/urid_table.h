#pragma once

#include <lv2/urid/urid.h>

#include <string>
#include <vector>

// A host's URID map: each URI gets the next number, 1 for the first, and
// keeps it. feature() is what a plugin or its window is handed.
class UridTable {
public:
    LV2_URID map(const char *uri);
    LV2_URID_Map *feature() { return &map_; }

private:
    static LV2_URID mapOf(LV2_URID_Map_Handle handle, const char *uri);

    std::vector<std::string> uris_;
    LV2_URID_Map map_{this, mapOf};
};
