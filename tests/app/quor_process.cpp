/*
 * Starts a binary in a forked child with the environment, working folder, resource limits, signal
 * dispositions and arguments a QuorRun asks for. Its standard error, and its standard output
 * unless the run names a file, go to temporary files named after the calling process's id. The
 * parent runs the meanwhile hook, then polls for the child's end until the timeout and kills it
 * with SIGKILL past that. Both files are then read into the result and removed.
 */
#include "quor_process.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string contentsOf(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

[[noreturn]] void execQuor(const std::filesystem::path &binary, const QuorRun &run, const std::filesystem::path &out,
                           const std::filesystem::path &err)
{
    for (const auto &[name, value] : run.environment) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    // When the run names its own output file, the temporary .out file is never created, so the
    // result's out is empty.
    const std::filesystem::path &standardOutput = run.standardOutput.empty() ? out : run.standardOutput;
    ::dup2(::open(standardOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
    ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
    ::dup2(::open("/dev/null", O_RDONLY), STDIN_FILENO);
    // Exit status 126 marks a folder that could not be entered, apart from 127 for a binary that
    // could not be executed.
    if (::chdir(run.workingFolder.c_str()) != 0)
        ::_exit(126);
    if (run.fileSizeLimit) {
        const rlimit limit{static_cast<rlim_t>(*run.fileSizeLimit), static_cast<rlim_t>(*run.fileSizeLimit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (run.addressSpaceLimit) {
        const rlimit limit{static_cast<rlim_t>(*run.addressSpaceLimit), static_cast<rlim_t>(*run.addressSpaceLimit)};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    // Ignored dispositions survive exec, so these are reset to default first; the run's own
    // ignored signals are set after them and win.
    for (const int signo : {SIGXFSZ, SIGTERM, SIGINT, SIGHUP, SIGPIPE})
        std::signal(signo, SIG_DFL);
    for (const int signo : run.ignoredSignals)
        std::signal(signo, SIG_IGN);
    std::vector<char *> argv{const_cast<char *>(binary.c_str())};
    for (const auto &arg : run.args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
}

} // namespace

bool waitUntil(const std::function<bool()> &ready, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

QuorResult runQuor(const std::filesystem::path &binary, const QuorRun &run)
{
    const auto stem = std::filesystem::temp_directory_path() / ("quor-run-" + std::to_string(::getpid()));
    const auto out = stem.string() + ".out", err = stem.string() + ".err";
    const pid_t child = ::fork();
    if (child == 0)
        execQuor(binary, run, out, err);
    if (run.meanwhile)
        run.meanwhile(child);
    QuorResult result;
    // waitpid with WNOHANG returns 0 while the child runs, and fills status only once it returns
    // the child's pid.
    result.timedOut = !waitUntil([&] { return ::waitpid(child, &result.status, WNOHANG) == child; }, run.timeout);
    if (result.timedOut) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &result.status, 0);
    }
    result.out = contentsOf(out);
    result.err = contentsOf(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}
