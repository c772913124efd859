/*
 * Checks quor-plugin-window's command line as option-value pairs after the program name. Each
 * option may appear once, in any order; scale is optional and stays 100 when absent.
 */
#include "plugin_window_arguments.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace quor {

namespace {

// A whole decimal number, nothing before or after it.
template <typename Number>
bool readNumber(std::string_view text, Number &number)
{
    // from_chars accepts no leading spaces or '+', and the end check refuses trailing text: "12x"
    // fails, and so does "".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

bool isScale(int percent) { return percent == 100 || percent == 150 || percent == 200; }

} // namespace

std::optional<PluginWindowArguments> readPluginWindowArguments(std::span<char *const> arguments)
{
    PluginWindowArguments read;
    bool parent = false, channel = false, scale = false;
    // The index steps by two over the pairs; an option left without a value makes the whole line
    // invalid.
    for (std::size_t i = 1; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size())
            return std::nullopt;
        const std::string_view option = arguments[i];
        const std::string_view value = arguments[i + 1];
        // A parent of 0 is refused. Channels 0 to 2 are refused as well, so the socket cannot be
        // standard input, output or error.
        if (option == "--parent" && !parent && readNumber(value, read.parent) && read.parent != 0)
            parent = true;
        else if (option == "--channel" && !channel && readNumber(value, read.channel) && read.channel > 2)
            channel = true;
        else if (option == "--scale" && !scale && readNumber(value, read.scale) && isScale(read.scale))
            scale = true;
        else
            return std::nullopt;
    }
    // Both parent and channel are required.
    if (!parent || !channel)
        return std::nullopt;
    return read;
}

} // namespace quor
