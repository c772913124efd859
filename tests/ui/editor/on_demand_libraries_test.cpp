// The window shows without the sound libraries and loads each on its first
// use: SDL2 on the first Play, libsndfile and the resampler on the first
// export. This program links nothing but the editor's code, as the editor
// module does, and plays through SDL's dummy output.
#include "desktop_sound_of.h"
#include "editor_window.h"
#include "named_child.h"
#include "on_demand_module.h"
#include "on_demand_player.h"
#include "quor_application.h"
#include "wav_export.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The sound libraries, by the start of their file names.
constexpr const char *kSdl = "libSDL2";
constexpr const char *kPulse = "libpulse";
constexpr const char *kSndfile = "libsndfile";
constexpr const char *kResampler = "libsoxr";
constexpr const char *kSdlsResampler = "libsamplerate";

// Whether a library whose file name starts with `name` is mapped into this process.
bool mapped(const std::string &name)
{
    struct Search {
        std::string name;
        bool found = false;
    } search{name};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto &search = *static_cast<Search *>(data);
            search.found |= std::filesystem::path(info->dlpi_name).filename().string().starts_with(search.name);
            return 0;
        },
        &search);
    return search.found;
}

std::string headOf(const QString &path, std::size_t size)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::string head(size, '\0');
    in.read(head.data(), static_cast<std::streamsize>(size));
    return head;
}

class OnDemandLibraries : public ::testing::Test {
protected:
    OnDemandLibraries()
    {
        qputenv("SDL_AUDIODRIVER", "dummy");
        QuorApplication::setErrorReporter([this](const QString &text) { reported << text; });
    }
    ~OnDemandLibraries() override { QuorApplication::setErrorReporter({}); }

    std::unique_ptr<EditorWindow> shownWindow(std::unique_ptr<quor::MediaPlayer> player = nullptr)
    {
        auto window = std::make_unique<EditorWindow>(std::move(player));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    static void pressPlay(EditorWindow &window)
    {
        QTest::mouseClick(namedChild<QPushButton>(window.centralWidget(), "Button1"), Qt::LeftButton);
    }

    QStringList reported;
};

TEST_F(OnDemandLibraries, TheWindowShowsWithoutThemAndPlayThenExportLoadWhatEachNeeds)
{
    // The editor module as the program loads it: what it links loads with it.
    ASSERT_NE(dlopen(onDemandModulePath("libquor-gui.so").c_str(), RTLD_LAZY | RTLD_LOCAL), nullptr) << dlerror();
    const auto window = shownWindow();
    for (const char *library : {kSdl, kPulse, kSndfile, kResampler, kSdlsResampler})
        EXPECT_FALSE(mapped(library)) << library << " is loaded before the first Play";

    pressPlay(*window);
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    EXPECT_TRUE(desktopSoundOf(*window).playerOpen());
    EXPECT_TRUE(mapped(kSdl));
    // libsndfile may come along: the PulseAudio client that SDL2 links links it.
    EXPECT_FALSE(mapped(kResampler));

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("kick.flac"));
    const quor::ExportFormat flac{quor::SampleFormat::flac24, 48000};
    ASSERT_TRUE(exportWav(window.get(), window->engine().wavebuf,
                          [&](QWidget *) { return ExportChoice{file, flac}; }));
    EXPECT_TRUE(mapped(kSndfile));
    EXPECT_TRUE(mapped(kResampler));
    EXPECT_EQ(headOf(file, 4), "fLaC");
}

// The user's first move loads the player's libraries on a thread of their
// own, so that the first Play does not wait for them; nothing plays.
TEST_F(OnDemandLibraries, TheFirstInputLoadsThePlayersLibrariesWithoutPlaying)
{
    if (mapped(kSdl))
        GTEST_SKIP() << "an earlier test in this process loaded SDL2 (ctest runs each test alone)";
    const auto window = shownWindow();
    for (const auto &[name, input] : std::vector<std::pair<const char *, std::function<void()>>>{
             {"nothing", [] {}},
             {"the pointer moving over the window",
              [&] { QTest::mouseMove(window->centralWidget(), QPoint(10, 10)); }}}) {
        SCOPED_TRACE(name);
        input();
        const bool loaded = QTest::qWaitFor([] { return mapped(kSdl); }, 2000);
        EXPECT_EQ(loaded, std::string_view(name) != "nothing");
    }
    EXPECT_FALSE(desktopSoundOf(*window).playerOpen());
    pressPlay(*window);
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    EXPECT_TRUE(desktopSoundOf(*window).playerOpen());
}

// A player module that cannot be loaded is reported in the error box at
// every Play, and the window goes on.
TEST_F(OnDemandLibraries, APlayerModuleThatCannotBeLoadedIsReportedAtEachPlay)
{
    QTemporaryDir folder;
    const std::filesystem::path notAModule = folder.filePath(QStringLiteral("libquor-audio.so")).toStdString();
    std::ofstream(notAModule) << "not a module\n";
    const struct {
        std::filesystem::path module;
        std::string saying;
    } cases[] = {
        {folder.filePath(QStringLiteral("missing.so")).toStdString(), "missing.so"},
        {notAModule, notAModule.string()},
        {onDemandModulePath("libquor-gui.so"), "quorNewAudioOutputPlayer"}, // a module, but not the player's
    };
    for (const auto &broken : cases) {
        SCOPED_TRACE(broken.module.string());
        reported.clear();
        const auto window = shownWindow(std::make_unique<OnDemandPlayer>(broken.module));
        pressPlay(*window);
        pressPlay(*window);
        ASSERT_EQ(reported.size(), 2);
        EXPECT_TRUE(reported.front().contains(QString::fromStdString(broken.saying))) << reported.front().toStdString();
        EXPECT_EQ(reported.front(), reported.back());
        EXPECT_FALSE(desktopSoundOf(*window).playerOpen());
    }
}

} // namespace
