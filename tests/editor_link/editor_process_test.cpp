#include "editor_process.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

using namespace quor::link;
namespace fs = std::filesystem;

namespace {

// Stand-ins for the editor program, written as shell scripts: what the
// plugin's side does with a program does not depend on what it shows.
class EditorProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/quor-editor-process-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path script(const std::string &name, const std::string &body) const
    {
        const fs::path path = folder_ / name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    std::string read(const std::string &name) const
    {
        // The script writes while the test waits for it; a second at most.
        for (int i = 0; i < 100 && !fs::exists(folder_ / (name + ".done")); ++i)
            usleep(10000);
        std::ifstream in(folder_ / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Writes `command`'s output to `name`, then marks it done.
    std::string report(const std::string &name, const std::string &command) const
    {
        const std::string file = (folder_ / name).string();
        return command + " > " + file + "; touch " + file + ".done";
    }

    fs::path folder_;
};

// Gone and reaped: no process of that number, and no zombie to wait for.
bool goneAndReaped(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) == -1 && errno == ECHILD && kill(pid, 0) == -1 && errno == ESRCH;
}

} // namespace

TEST(EditorScale, AHostsFactorPicksTheNearestOfTheThreeScales)
{
    const std::pair<double, int> cases[] = {{0.5, 100}, {1.0, 100}, {1.2, 100}, {1.25, 150}, {1.5, 150},
                                            {1.74, 150}, {1.75, 200}, {2.0, 200}, {3.0, 200}};
    for (const auto &[factor, percent] : cases)
        EXPECT_EQ(editorScalePercent(factor), percent) << factor;
}

TEST_F(EditorProcessTest, TheEditorGetsItsCommandLineTheChannelAsFd3AndAnXcbQtWithoutTheHostsPaths)
{
    setenv("QT_PLUGIN_PATH", "/host/qt5/plugins", 1);
    setenv("QT_QPA_PLATFORM_PLUGIN_PATH", "/host/qt5/platforms", 1);
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    const fs::path program = script("editor", report("args", "echo \"$@\"") + "\n" + report("env", "env") + "\n" +
                                                  "echo hello >&3\n" + "cat <&3 > " +
                                                  (folder_ / "heard").string() + "\ntouch " +
                                                  (folder_ / "heard.done").string());
    {
        EditorProcess process(program, 4242, 150);
        EXPECT_EQ(read("args"), "--parent 4242 --channel 3 --scale 150\n");
        const std::string env = read("env");
        EXPECT_NE(env.find("QT_QPA_PLATFORM=xcb\n"), std::string::npos);
        EXPECT_EQ(env.find("QT_PLUGIN_PATH"), std::string::npos);
        EXPECT_EQ(env.find("QT_QPA_PLATFORM_PLUGIN_PATH"), std::string::npos);
        EXPECT_EQ(env.find("wayland"), std::string::npos);
        process.channel().send(sizeMessage(10, 20));
        std::vector<Message> heard;
        for (int i = 0; i < 100 && heard.empty(); ++i, usleep(10000))
            heard = process.channel().receive();
        EXPECT_TRUE(heard.empty()); // "hello" is no message
    }
    EXPECT_EQ(read("heard"), "size 10 20\n"); // and then the end of the channel
    unsetenv("QT_PLUGIN_PATH");
    unsetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    unsetenv("QT_QPA_PLATFORM");
}

TEST_F(EditorProcessTest, ThePluginsEndOfTheChannelDoesNotLeakIntoTheEditor)
{
    const fs::path program = script("editor", report("open", "ls -l /proc/$$/fd") + "\ncat <&3 >/dev/null");
    EditorProcess process(program, 1, 100);
    struct stat plugins{};
    ASSERT_EQ(fstat(process.channel().socket(), &plugins), 0);
    const std::string open = read("open");
    EXPECT_NE(open.find(" 3 -> socket:["), std::string::npos) << open;
    EXPECT_EQ(open.find("socket:[" + std::to_string(plugins.st_ino) + "]"), std::string::npos) << open;
}

// Each way an editor may end: the plugin's side leaves no process and no
// zombie behind, whether the editor quits at the end of its channel or must
// be killed, and whether or not the host reaps its children itself.
TEST_F(EditorProcessTest, AnEditorThatQuitsAtTheEndOfItsChannelIsReaped)
{
    pid_t pid = 0;
    {
        EditorProcess process(script("editor", "cat <&3 >/dev/null"), 1, 100);
        pid = process.pid();
    }
    EXPECT_TRUE(goneAndReaped(pid));
}

TEST_F(EditorProcessTest, AnEditorThatIgnoresTheEndOfItsChannelIsKilledAndReaped)
{
    pid_t pid = 0;
    {
        EditorProcess process(script("editor", "trap '' TERM INT HUP\nexec sleep 30"), 1, 100);
        pid = process.pid();
    }
    EXPECT_TRUE(goneAndReaped(pid));
}

TEST_F(EditorProcessTest, AHostThatIgnoresItsChildrenDoesNotHangTheEnd)
{
    struct sigaction ignore{}, old{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGCHLD, &ignore, &old);
    pid_t pid = 0;
    {
        EditorProcess process(script("editor", "exec sleep 30"), 1, 100);
        pid = process.pid();
    }
    sigaction(SIGCHLD, &old, nullptr);
    EXPECT_TRUE(goneAndReaped(pid));
}

TEST_F(EditorProcessTest, AHostThatReapedTheEditorAlreadyIsNoError)
{
    pid_t pid = 0;
    {
        EditorProcess process(script("editor", "exit 0"), 1, 100);
        pid = process.pid();
        ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
    }
    EXPECT_TRUE(goneAndReaped(pid));
}

TEST_F(EditorProcessTest, AMissingProgramSaysWhichAndWhy)
{
    const fs::path missing = folder_ / "quor-plugin-window";
    try {
        EditorProcess process(missing, 1, 100);
        FAIL() << "started a missing program";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos) << e.what();
    }
}
