#include "command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace quor;

// Only `quor` alone opens the window; anything unknown is a usage error.
TEST(CommandLine, OnlyNoArgumentsOpensTheWindow)
{
    struct Case {
        std::vector<std::string> args;
        int code;
        bool opensWindow;
        const char *err; // in standard error
    };
    for (const Case &c : {Case{{"quor"}, 7, true, ""},
                          Case{{"quor", "rendr", "x.bdf"}, 2, false, "unknown command 'rendr'"},
                          Case{{"quor", "-x"}, 2, false, "unknown option '-x'"},
                          Case{{"quor", "--version"}, 0, false, ""},
                          Case{{"quor", "render", "--bogus"}, 2, false, "unknown option '--bogus'"}}) {
        std::vector<std::string> args = c.args;
        std::vector<char *> argv;
        for (auto &arg : args)
            argv.push_back(arg.data());
        bool opened = false;
        std::ostringstream out, err;
        const int code = runCommandLine(argv, [&] { opened = true; return 7; }, out, err);
        EXPECT_EQ(code, c.code) << args.back();
        EXPECT_EQ(opened, c.opensWindow) << args.back();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
        if (c.code == 2) {
            EXPECT_NE(err.str().find("Usage:"), std::string::npos) << err.str();
        }
    }
}
