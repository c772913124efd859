/*
 * Checks readPluginWindowArguments against the command lines a plugin passes, with --parent,
 * --channel and an optional --scale in any order. Scale defaults to 100, and a set of other lines
 * must all be refused.
 */
#include "plugin_window_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::optional<quor::PluginWindowArguments> read(std::vector<std::string> words)
{
    // A program name goes first, as in a real argv. words is a copy, so the insertion never
    // reaches the caller.
    words.insert(words.begin(), "quor-plugin-window");
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    return quor::readPluginWindowArguments(argv);
}

TEST(PluginWindowArguments, ReadsWhatAPluginPasses)
{
    const auto plain = read({"--parent", "4194305", "--channel", "3"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->parent, 4194305u);
    EXPECT_EQ(plain->channel, 3);
    EXPECT_EQ(plain->scale, 100);
    const auto scaled = read({"--scale", "150", "--channel", "7", "--parent", "99"});
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->parent, 99u);
    EXPECT_EQ(scaled->channel, 7);
    EXPECT_EQ(scaled->scale, 150);
}

TEST(PluginWindowArguments, RefusesAnythingElse)
{
    // Besides the cases marked, this refuses a missing --parent or --channel, a scale of 125
    // (while 150 is read), --scale with no value, trailing characters after a number, a repeated
    // option, an unknown option and a negative parent.
    const std::vector<std::vector<std::string>> refused{
        {},
        {"--parent", "5"},
        {"--channel", "3"},
        {"--parent", "0", "--channel", "3"},          // no window
        {"--parent", "5", "--channel", "2"},          // standard error is no channel
        {"--parent", "5", "--channel", "3", "--scale", "125"},
        {"--parent", "5", "--channel", "3", "--scale"},
        {"--parent", "0x5", "--channel", "3"},        // decimal only
        {"--parent", "5", "--channel", "3x"},
        {"--parent", "5", "--channel", "3", "--parent", "6"},
        {"--parent", "5", "--channel", "3", "--other", "1"},
        {"--parent", "-5", "--channel", "3"},
    };
    for (const auto &words : refused) {
        std::string line;
        for (const auto &word : words)
            line += word + ' ';
        EXPECT_FALSE(read(words)) << line;
    }
}

} // namespace
