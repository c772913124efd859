#pragma once

#include <cstdio>
#include <cstdlib>

// The count a timing program takes as its only, optional argument (`fallback`
// when none is given). Anything below 1 prints the usage and ends the program.
inline int countArgument(int argc, char **argv, int fallback, const char *name)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : fallback;
    if (count < 1) {
        std::fprintf(stderr, "usage: %s [%s]\n", argv[0], name);
        std::exit(2);
    }
    return count;
}
