/*
 * Test helpers that run a command function in-process with its output and error streams captured,
 * read files and folders back as bytes, and run shell commands through a pipe. CommandTest gives
 * each test a scratch folder. SetUp creates it under the temporary directory, named from the
 * test's name and the process id so that separate test processes do not share one. TearDown
 * removes it with everything inside. preset() writes a preset record into that folder and returns
 * the file's path.
 */
#pragma once

#include "preset_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// Runs a command of the program in-process, as `quor <command> args...`.
struct CommandResult {
    int code;
    std::string out;
    std::string err;
};

template <typename Command>
CommandResult runCommand(Command command, std::vector<std::string> args, bool showProgress = false)
{
    // The pointers point into the strings of args, which lives until this function returns. The
    // vector has no program name in front and no null pointer at the end.
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    std::ostringstream out, err;
    const int code = command(std::span<char *const>(argv), out, err, showProgress);
    return {code, out.str(), err.str()};
}

inline std::string contents(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file. A file that cannot be opened leaves the stream failed, so the result
    // is an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file in a folder by name, with its bytes.
inline std::map<std::string, std::string> folderContents(const std::filesystem::path &folder)
{
    std::map<std::string, std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = contents(entry.path());
    return files;
}

// What a shell command prints on standard output, and its exit status.
inline CommandResult shellOutput(const std::string &command)
{
    FILE *pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {-1, {}, {}};
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    // pclose returns the raw wait status, not the exit code, so callers must decode it. A code of
    // -1 means the pipe never opened.
    return {::pclose(pipe), text, {}};
}

// A fresh folder per test, for presets and outputs.
class CommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("quor-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path preset(const quor::ControlPositions &c, const char *name = "kick.bdf")
    {
        writePresetFile(dir / name, quor::presetRecordOf(c));
        return dir / name;
    }

    std::filesystem::path dir;
};
