/*
 * Produces reference kicks by running the `quor render` binary. quorRenderKick writes the moved
 * positions into a preset file in a fresh temporary folder and passes it to quorRenderFile.
 * quorRenderFile renders a WAV file with the plugin's click seed and decodes its 16-bit samples
 * into floats. Both functions remove their scratch folders whether the render succeeds or throws.
 */
#include "quor_render_kick.h"

#include "plugin_description.h"
#include "preset_record.h"
#include "sample_image.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {
// mkdtemp replaces the trailing XXXXXX in place with a unique name and creates the folder, so the
// pattern must be a writable string. The call throws when no folder can be made.
std::filesystem::path freshFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quor-plugin-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch folder");
    return pattern;
}
} // namespace

std::vector<float> quorRenderKick(const ControlMoves &moves)
{
    quor::ControlPositions positions;
    // The record starts from the start positions' preset words. Each move overwrites the word its
    // control maps to, so duplicate moves leave the last value.
    quor::PresetRecord record = quor::presetRecordOf(positions);
    for (const auto &[id, value] : moves)
        record.words[static_cast<std::size_t>(quor::controlSpec(id).presetWord)] = value;

    const std::filesystem::path folder = freshFolder();
    const auto preset = folder / "kick.bdf";
    quor::writePresetFile(preset, record);
    // If the render throws, the catch removes the folder and rethrows the same exception.
    try {
        std::vector<float> samples = quorRenderFile(preset);
        std::filesystem::remove_all(folder);
        return samples;
    } catch (...) {
        std::filesystem::remove_all(folder);
        throw;
    }
}

std::vector<float> quorRenderFile(const std::filesystem::path &preset)
{
    const std::filesystem::path folder = freshFolder();
    const auto wav = folder / "kick.wav";
    // The paths are quoted for the shell so spaces pass through. The fixed click seed makes the
    // click's noise the same as the plugin's.
    const std::string command = std::string(QUOR_BINARY) + " render '" + preset.string() + "' -o '" + wav.string() +
                                "' --seed " + std::to_string(quor::plugin::kClickSeed);
    const int status = std::system(command.c_str());
    std::ifstream in(wav, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove_all(folder);
    // A failed command, a missing file or a WAV of the wrong length all end here, so every
    // returned vector has the expected sample count.
    if (status != 0 || bytes.size() != quor::kWavFileBytes)
        throw std::runtime_error("quor render failed: " + command);

    std::vector<float> samples;
    // Samples are little-endian 16-bit pairs after the header, scaled by 1/32768. For example, low
    // 0x00 with high 0x40 gives 16384, which becomes 0.5f, and high 0x80 gives -32768, which
    // becomes -1.0f.
    for (std::size_t at = quor::kWavHeaderBytes; at < bytes.size(); at += 2) {
        const auto low = static_cast<std::uint8_t>(bytes[at]);
        const auto high = static_cast<std::uint8_t>(bytes[at + 1]);
        samples.push_back(static_cast<float>(static_cast<std::int16_t>(low | high << 8)) / 32768.0f);
    }
    return samples;
}
