#pragma once

// Runs the real quor binary as a user would, for what only the whole
// process shows: its exit status, its signals, its loading.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct QuorRun {
    std::vector<std::string> args{};
    std::map<std::string, std::optional<std::string>> environment{}; // nullopt unsets
    std::filesystem::path workingFolder = ".";
    std::optional<long> fileSizeLimit{};     // as `ulimit -f` sets, in bytes
    std::optional<long> addressSpaceLimit{}; // as `ulimit -v` sets, in bytes
    std::vector<int> ignoredSignals{};       // as nohup, or & in a script, leaves them
    std::filesystem::path standardOutput{};  // a file of the run's own unless set
    // Called while the process runs; the process is killed once it returns
    // plus `timeout`, if it has not ended by then.
    std::function<void(pid_t)> meanwhile{};
    std::chrono::seconds timeout{20};
};

struct QuorResult {
    int status = 0; // as waitpid gives it
    bool timedOut = false;
    std::string out;
    std::string err;
};

QuorResult runQuor(const std::filesystem::path &binary, const QuorRun &run);

// Waits until `ready` holds, up to `limit`; whether it did.
bool waitUntil(const std::function<bool()> &ready, std::chrono::seconds limit);
