/*
 * Turns messages into lines of text and back through kKindWords, which gives each kind its word
 * and how many numbers follow that word. encode writes the word and the numbers, each after a
 * single space; decode matches the word, reads the numbers with takeNumber and accepts the line
 * only if nothing is left over and inRange passes. For example, valueMessage(3, 120) encodes as
 * "value 3 120\n" and decodes back from "value 3 120", while "value 3" and "value 3 120 " give
 * nothing.
 */
#include "editor_message.h"

#include <array>
#include <charconv>

namespace quor::link {
namespace {

struct KindWord {
    MessageKind kind;
    std::string_view word;
    // How many numbers follow the word: begin and end carry only the parameter, and their second
    // stays 0.
    int numbers;
};

constexpr std::array<KindWord, 5> kKindWords{{
    {MessageKind::value, "value", 2},
    {MessageKind::begin, "begin", 1},
    {MessageKind::end, "end", 1},
    {MessageKind::play, "play", 2},
    {MessageKind::size, "size", 2},
}};

// A window larger than this is no editor's; a size beyond it is garbage.
constexpr int kMaxWindowSide = 16384;

bool isParameter(int value) { return value >= 0 && value < kParameterCount; }
bool isMidiByte(int value) { return value >= 0 && value <= 127; }
bool isWindowSide(int value) { return value > 0 && value <= kMaxWindowSide; }

bool inRange(const Message &message) {
    switch (message.kind) {
    case MessageKind::value: return isParameter(message.first);
    case MessageKind::begin:
    case MessageKind::end: return isParameter(message.first);
    // Note 0 to 127 and velocity 1 to 127; a velocity of 0 is rejected.
    case MessageKind::play: return isMidiByte(message.first) && isMidiByte(message.second) && message.second > 0;
    case MessageKind::size: return isWindowSide(message.first) && isWindowSide(message.second);
    }
    return false;
}

// Reads " <int>" from the front of `text`.
std::optional<int> takeNumber(std::string_view &text) {
    if (text.empty() || text.front() != ' ') return std::nullopt;
    text.remove_prefix(1);
    int value = 0;
    // from_chars skips no spaces, so "value  3" fails; it takes a leading minus, so -1 is read and
    // left for inRange to reject, and a number too large for int fails here.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

} // namespace

Message valueMessage(int parameter, int position) { return {MessageKind::value, parameter, position}; }
Message beginMessage(int parameter) { return {MessageKind::begin, parameter, 0}; }
Message endMessage(int parameter) { return {MessageKind::end, parameter, 0}; }
Message playMessage(int note, int velocity) { return {MessageKind::play, note, velocity}; }
Message sizeMessage(int width, int height) { return {MessageKind::size, width, height}; }

std::string encode(const Message &message) {
    for (const KindWord &kind : kKindWords) {
        if (kind.kind != message.kind) continue;
        std::string line{kind.word};
        line += ' ' + std::to_string(message.first);
        if (kind.numbers == 2) line += ' ' + std::to_string(message.second);
        return line + '\n';
    }
    return {};
}

std::optional<Message> decode(std::string_view line) {
    for (const KindWord &kind : kKindWords) {
        // No word in the table begins another, so the first match is the only one; "endx 3"
        // matches end, then fails in takeNumber.
        if (!line.starts_with(kind.word)) continue;
        std::string_view rest = line.substr(kind.word.size());
        Message message{kind.kind, 0, 0};
        const std::optional<int> first = takeNumber(rest);
        if (!first) return std::nullopt;
        message.first = *first;
        if (kind.numbers == 2) {
            const std::optional<int> second = takeNumber(rest);
            if (!second) return std::nullopt;
            message.second = *second;
        }
        if (!rest.empty() || !inRange(message)) return std::nullopt;
        return message;
    }
    return std::nullopt;
}

} // namespace quor::link
