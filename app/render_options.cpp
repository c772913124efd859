/*
 * Reads the command line shared by the sound-writing commands. ArgumentReader walks the arguments
 * one by one and splits a long option's "=value". readCommandLine offers each option first to the
 * command's own handler, then to the shared sound options and `--help`, and passes everything else
 * on as an argument. The value parsers turn text into numbers, notes, formats and rates, and each
 * throws UsageError with a message that quotes the text given and what was expected.
 */
#include "render_options.h"

#include "musical_notes.h"

#include <charconv>
#include <limits>

namespace quor {

void printHelpPointer(std::ostream &stream, std::string_view command)
{
    stream << "Try '" << command << " --help'.\n";
}

std::string_view ArgumentReader::next()
{
    // attached_ is cleared for every argument, so an "=value" that nobody took is forgotten once
    // the next argument is read; refuseUnusedValue must be called before that happens.
    const std::string_view arg = args_[next_++];
    attached_.reset();
    option_ = arg;
    // After `--` nothing is split, so a preset named "--a=b" stays whole.
    if (optionsEnded_)
        return arg;
    if (arg == "--") {
        optionsEnded_ = true;
        return arg;
    }
    // "--=x" and "-o=x" are no long option with a value.
    if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos && equals > 2) {
        // Example: "--format=wav24" becomes the option "--format" with "wav24" attached.
        option_ = arg.substr(0, equals);
        attached_ = arg.substr(equals + 1);
    }
    return option_;
}

std::string_view ArgumentReader::value()
{
    // An attached value can be taken only once; after it is taken, refuseUnusedValue passes.
    if (attached_) {
        const std::string_view attached = *attached_;
        attached_.reset();
        return attached;
    }
    if (done())
        throw UsageError{"option " + std::string(option_) + " needs a value"};
    // The next argument is taken as it stands, even when it starts with '-', so "-o -" names
    // standard output.
    return args_[next_++];
}

void ArgumentReader::refuseUnusedValue() const
{
    if (attached_)
        throw UsageError{"option " + std::string(option_) + " takes no value"};
}

long long parseNumber(std::string_view option, std::string_view text, long long min, long long max)
{
    long long number = 0;
    // from_chars accepts neither a leading '+' nor spaces, and it reports a number too large for
    // long long as an error, so all of these are refused. The end check refuses trailing text such
    // as "12x", and empty text fails because it has no digits.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < min || number > max)
        throw UsageError{"invalid " + std::string(option.substr(2)) + " '" + std::string(text) + "' (expected " +
                         std::to_string(min) + " to " + std::to_string(max) + ")"};
    return number;
}

int parseNoteOption(std::string_view option, std::string_view text)
{
    if (const auto note = parseNote(text))
        return *note;
    throw UsageError{"invalid " + std::string(option.substr(2)) + " '" + std::string(text) +
                     "' (expected a note such as A1 or F#2, C-1 to G9)"};
}

namespace {

// Joins the items' names with ", ", with nothing before the first.
template <typename Items, typename Name>
std::string joined(const Items &items, Name name)
{
    std::string text;
    for (const auto &item : items)
        text += (text.empty() ? "" : ", ") + name(item);
    return text;
}

// The lists of formats and rates are built from the tables themselves, so the errors and the help
// text list exactly what is accepted.
std::string formatNames()
{
    return joined(kSampleFormats, [](const SampleFormatSpec &spec) { return std::string(spec.name); });
}

std::string rateNames()
{
    return joined(kExportRates, [](int rate) { return std::to_string(rate); });
}

SampleFormat parseFormat(std::string_view text)
{
    if (const auto format = sampleFormatNamed(text))
        return *format;
    throw UsageError{"unknown format '" + std::string(text) + "' (expected one of " + formatNames() + ")"};
}

int parseRate(std::string_view text)
{
    // Bounding the rate to int first keeps the cast below from overflowing; after that, only the
    // listed export rates pass.
    const long long rate = parseNumber("--rate", text, 1, std::numeric_limits<int>::max());
    if (!isExportRate(static_cast<int>(rate)))
        throw UsageError{"unsupported rate '" + std::string(text) + "' (expected one of " + rateNames() + ")"};
    return static_cast<int>(rate);
}

} // namespace

namespace {

bool takeSoundOutputOption(std::string_view option, ArgumentReader &reader, SoundOutputOptions &options)
{
    // A repeated option overwrites the earlier value, so a second `--rate` keeps the last one
    // given.
    if (option == "--format")
        options.format = parseFormat(reader.value());
    else if (option == "--rate")
        options.rate = parseRate(reader.value());
    else if (option == "--seed")
        options.seed = static_cast<std::uint32_t>(
            parseNumber("--seed", reader.value(), 0, std::numeric_limits<std::uint32_t>::max()));
    else if (option == "--out-dir")
        options.outDir = std::string(reader.value());
    else if (option == "--force")
        options.force = true;
    else
        return false;
    return true;
}

} // namespace

// A lone "-" has size 1, so it is taken as an argument rather than refused as an option.
void readCommandLine(std::span<char *const> args, SoundOutputOptions &sound, bool &help,
                     const std::function<bool(std::string_view option, ArgumentReader &reader)> &takeOwnOption,
                     const std::function<void(std::string_view argument)> &takeArgument)
{
    // readCommandLine keeps its own optionsEnded flag. The reader's flag only stops the "="
    // splitting, while this one routes every later argument, a second `--` included, to
    // takeArgument; the first `--` itself is consumed. The command's own handler is asked before
    // the shared options, so its option of the same name wins.
    ArgumentReader reader(args);
    bool optionsEnded = false;
    while (!reader.done()) {
        const std::string_view arg = reader.next();
        if (optionsEnded)
            takeArgument(arg);
        else if (arg == "--")
            optionsEnded = true;
        else if (arg == "-h" || arg == "--help") {
            // "--help=x" is refused rather than taken as a request for help.
            reader.refuseUnusedValue();
            help = true;
        } else if (takeOwnOption(arg, reader) || takeSoundOutputOption(arg, reader, sound))
            reader.refuseUnusedValue();
        else if (arg.size() > 1 && arg.starts_with('-'))
            throw UsageError{"unknown option '" + std::string(arg) + "'"};
        else
            takeArgument(arg);
    }
}

bool flushStandardOutput(std::ostream &out, std::ostream &err, std::string_view command)
{
    // The stream's state after the flush also reflects any earlier write that failed, so this one
    // check covers all the output.
    if (out.flush())
        return true;
    err << command << ": cannot write to standard output\n";
    return false;
}

void printSoundOutputUsage(std::ostream &stream)
{
    stream << "  --format F         " << formatNames() << "\n"
              "                     (default: wav16, or flac16 for an output named *.flac)\n"
              "  --rate HZ          " << rateNames() << " (default: 44100, as rendered)\n"
              "  --force            replace what is already in the --out-dir folder (a link\n"
              "                     itself, never what it points to); without it, a file\n"
              "                     that differs from what would be written is kept and\n"
              "                     reported\n"
              "  -h, --help         show this help\n"
              "  --                 end of the options: what follows is a preset, even when\n"
              "                     its name starts with '-'\n";
}

} // namespace quor
