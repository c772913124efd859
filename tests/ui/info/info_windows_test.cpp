/*
 * Tests the help and about windows: their object names, titles, tool-window-on-top flags, fixed
 * geometry and child layout, the exit button and the keys that hide them. It also checks that the
 * manual has every entry in order and names every export type, rate and bank folder, that the
 * about labels carry the build's version and contact details, and that the about picture is drawn
 * the same every time. The helpers above the tests are shared by both windows.
 */
#include "about_picture.h"
#include "about_window.h"
#include "export_format.h"
#include "help_window.h"
#include "manual_text.h"
#include "preset_drives.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// An object name and the geometry that child must have, in its parent's coordinates.
struct ChildPlace {
    const char *name;
    QRect geometry;
};

void expectChildrenAt(const QWidget &window, std::initializer_list<ChildPlace> places)
{
    for (const ChildPlace &place : places) {
        SCOPED_TRACE(place.name);
        const auto *child = window.findChild<QWidget *>(QString::fromLatin1(place.name));
        // An ASSERT in a void helper leaves only this helper, so after a missing child the rest of
        // the list goes unchecked.
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->geometry(), place.geometry);
    }
}

void expectToolWindowOnTop(const QWidget &window)
{
    EXPECT_TRUE(window.isWindow());
    // Qt::Tool together with the stays-on-top hint keeps the window above the editor.
    EXPECT_EQ(window.windowType(), Qt::Tool);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Shows the window, presses its exit button and tells whether it went away.
bool hidesWithItsButton(QWidget &window, const QString &caption)
{
    window.show();
    auto *button = window.findChild<QPushButton *>(QStringLiteral("Button1"));
    // A wrong caption or a missing Button1 gives false without clicking, so the caller's
    // EXPECT_TRUE fails.
    if (!window.isVisible() || button == nullptr || button->text() != caption)
        return false;
    button->click();
    return !window.isVisible();
}

// Escape, Enter and Return hide the window wherever the focus is in it: on
// the window itself, the manual's text or the exit button.
void expectKeysHide(QWidget &window)
{
    // The targets are the window itself plus every child that can take focus.
    QList<QWidget *> targets{&window};
    for (QWidget *child : window.findChildren<QWidget *>())
        if (child->focusPolicy() != Qt::NoFocus)
            targets << child;
    // At least one focusable child must exist, or only the window itself would be tried.
    ASSERT_GE(targets.size(), 2);
    for (QWidget *target : targets) {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(target->metaObject()->className() + std::string(" ") + std::to_string(key));
            // The window is shown again before each key, because the previous key hid it.
            window.show();
            target->setFocus();
            QTest::keyClick(target, key);
            EXPECT_FALSE(window.isVisible());
        }
    }
    window.show();
    // Key_A is the control case: any key other than the three must leave the window shown.
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_TRUE(window.isVisible()) << "any other key";
}

TEST(HelpWindow, HasItsCaptionPlaceAndLayout)
{
    HelpWindow help;

    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(help.objectName(), QStringLiteral("TForm4"));
    EXPECT_EQ(help.windowTitle(), QStringLiteral("QUOR ZODADODA HELP "));
    expectToolWindowOnTop(help);
    help.show();
    // Geometry is checked after show(), once the window has its place on screen.
    EXPECT_EQ(help.geometry(), QRect(239, 170, 459, 329));
    expectChildrenAt(help, {
                               {"GroupBox1", QRect(0, 0, 459, 329)},
                               {"RichEdit1", QRect(16, 24, 425, 265)},
                               {"Button1", QRect(192, 296, 75, 25)},
                           });
    EXPECT_EQ(help.findChild<QGroupBox *>(QStringLiteral("GroupBox1"))->title(), QStringLiteral("Help File"));
    const auto *manual = help.findChild<QTextEdit *>(QStringLiteral("RichEdit1"));
    EXPECT_TRUE(manual->isReadOnly());
    EXPECT_EQ(manual->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(HelpWindow, ExitHelpHidesIt)
{
    HelpWindow help;
    EXPECT_TRUE(hidesWithItsButton(help, QStringLiteral("Exit Help")));
}

TEST(HelpWindow, EscapeAndEnterHideIt)
{
    HelpWindow help;
    expectKeysHide(help);
}

TEST(HelpWindow, ManualHoldsEveryEntryInOrder)
{
    const char *const entries[] = {
        "Quor ZodaDoda V2.0.",
        "Operation Manual. V1.1.",
        "1. File Menu.",
        "1.1. LOAD PRESET (F1)",
        "1.2. SAVE PRESET (F2)",
        "1.3. Write To Wav. (F3)",
        "1.4. Exit",
        "2.0. PARAMETERS",
        "2.1. Dc Offset Slider",
        "2.2. Reset DC Offset.",
        "2.3. Gain Slider",
        "3.0. OSCILLATORS",
        "3.1. Phase Control.",
        "3.2. Oscillator 2 on - Check box.",
        "3.3. Oscillator 2 Frequency.",
        "3.4. Osc2 Mix.",
        "4.0. CONTROLS.",
        "4.1. Play.",
        "4.2. AutoLoop.",
        "5.0. EFFECTS.",
        "5.1. Pitch Echo.",
        "5.2. Low Pass Filter.",
        "5.3. Revearse.",
        "5.4a START EFFECT.",
        "5.4a1. Enabled",
        "5.4a2. Amount.",
        "5.4a3. Decay Rate.",
        "6.0. FREQUENCY ENVELOPE SECTION.",
        "6.1. Frequency Sliders.",
        "6.2. Tune.",
        "6.3. Settled Pitch.",
        "7.0. ZODADODA WAVEFORM.",
        "7.1.",
        "8.0. EDIT MENU.",
        "8.5. Randomize Keeps the Note",
        "9.0. BROWSING PRESETS BY EAR.",
        "9.2. Factory Presets.",
        "10.0. FILE TYPES AND SAMPLE RATES.",
        "11.0. DRAG THE KICK OUT.",
        "12.0. KEYBOARD.",
    };
    HelpWindow help;
    const QStringList lines =
        help.findChild<QTextEdit *>(QStringLiteral("RichEdit1"))->toPlainText().split(QLatin1Char('\n'));

    // The first two lines must match exactly; the loop below only checks order.
    EXPECT_EQ(lines.value(0), QString::fromLatin1(entries[0]));
    EXPECT_EQ(lines.value(1), QString::fromLatin1(entries[1]));
    // Lines not listed may sit between entries; only the listed ones and their order are checked.
    qsizetype searchFrom = 0;
    for (const char *entry : entries) {
        SCOPED_TRACE(entry);
        // The search starts just past the previous match. If "1.1. LOAD PRESET (F1)" is at index
        // 5, "1.2. SAVE PRESET (F2)" must be found at 6 or later.
        const qsizetype at = lines.indexOf(QString::fromLatin1(entry), searchFrom);
        // indexOf returns -1 for a missing line, which is below searchFrom, so one check covers
        // both missing and out-of-order entries. The ASSERT stops at the first failure.
        ASSERT_GE(at, searchFrom) << "missing or out of order";
        searchFrom = at + 1;
    }
}

// Every type and rate the Save to Wav dialog offers is named, as it names them.
TEST(HelpWindow, ManualNamesEveryExportTypeAndRate)
{
    const QString manual = operationManual();
    for (const quor::SampleFormatSpec &spec : quor::kSampleFormats) {
        // Each format label must appear in double quotes.
        const QString type = QLatin1Char('"') + QString::fromUtf8(spec.label.data(), qsizetype(spec.label.size())) + QLatin1Char('"');
        EXPECT_TRUE(manual.contains(type)) << type.toStdString();
    }
    for (const int rate : quor::kExportRates) {
        // The English locale adds group separators, so 44100 must appear as "44,100 Hz".
        const QString hertz = QLocale(QLocale::English).toString(rate) + QStringLiteral(" Hz");
        EXPECT_TRUE(manual.contains(hertz)) << hertz.toStdString();
    }
}

// The bank's folders, as the drive list and the folder list show them.
TEST(HelpWindow, ManualNamesTheFactoryPresetsAndEveryFolderOfTheBank)
{
    const QString manual = operationManual();
    EXPECT_TRUE(manual.contains(QLatin1Char('"') + QLatin1String(kFactoryPresetsLabel) + QLatin1Char('"')));
    int folders = 0;
    // Reads the source bank at test time, so a folder added to the bank must also be named in the
    // manual. Plain files in the bank are skipped.
    for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(QUOR_SOURCE_BANK)) {
        if (!entry.is_directory())
            continue;
        const QString folder = QLatin1Char('"') + QString::fromStdString(entry.path().filename().string()) + QLatin1Char('"');
        EXPECT_TRUE(manual.contains(folder)) << folder.toStdString();
        ++folders;
    }
    // This guards against an empty or missing bank letting the loop pass without checking
    // anything.
    EXPECT_GT(folders, 0);
}

TEST(AboutWindow, HasItsCaptionPlaceAndLayout)
{
    AboutWindow about;

    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.objectName(), QStringLiteral("TForm3"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("QUOR ZODADODA V2.0"));
    expectToolWindowOnTop(about);
    about.show();
    EXPECT_EQ(about.geometry(), QRect(246, 113, 469, 479));
    expectChildrenAt(about, {
                                {"Panel1", QRect(0, 0, 469, 479)},
                                {"Image1", QRect(8, 8, 457, 345)},
                                {"Button1", QRect(208, 448, 75, 25)},
                            });
    EXPECT_EQ(about.findChild<QFrame *>(QStringLiteral("Panel1"))->frameShadow(), QFrame::Sunken);
    // The 454×340 picture fits inside the 457×345 label.
    EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().size(), QSize(454, 340));

    // The expected top-left corner of each text line in the about window.
    const struct {
        const char *name;
        QPoint at;
    } textLines[] = {{"Label1", {56, 392}}, {"Label2", {192, 408}}, {"Label3", {136, 424}}};
    for (const auto &line : textLines) {
        SCOPED_TRACE(line.name);
        const auto *label = about.findChild<QLabel *>(QString::fromLatin1(line.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->pos(), line.at);
        EXPECT_FALSE(label->text().isEmpty());
        EXPECT_EQ(label->font().pointSize(), 10);
        // Each line must end inside the window's width, or its text is clipped.
        EXPECT_LE(label->geometry().right(), about.width()) << "the line is cut off";
    }
}

TEST(AboutWindow, TheMakerLineShowsTheBuildsVersion)
{
    AboutWindow about;
    const auto *maker = about.findChild<QLabel *>(QStringLiteral("Label2"));
    ASSERT_NE(maker, nullptr);
    // QUOR_PROJECT_VERSION is a string macro joined to the literal at compile time, so the label
    // must end with ", version " followed by it.
    EXPECT_TRUE(maker->text().endsWith(QStringLiteral(", version " QUOR_PROJECT_VERSION))) << maker->text().toStdString();
}

// A packaged Quor has no README: the contact line points at what it has.
TEST(AboutWindow, TheContactLineNamesTheManualPageAndTheProjectsPage)
{
    AboutWindow about;
    const auto *contact = about.findChild<QLabel *>(QStringLiteral("Label3"));
    ASSERT_NE(contact, nullptr);
    EXPECT_TRUE(contact->text().contains(QStringLiteral("man quor"))) << contact->text().toStdString();
    EXPECT_TRUE(contact->text().contains(QStringLiteral(QUOR_PROJECT_HOMEPAGE))) << contact->text().toStdString();
    EXPECT_FALSE(contact->text().contains(QStringLiteral("README")));
    // Lets a click on the project page link open it in the desktop's browser.
    EXPECT_TRUE(contact->openExternalLinks());
}

TEST(AboutWindow, ExitHidesIt)
{
    AboutWindow about;
    EXPECT_TRUE(hidesWithItsButton(about, QStringLiteral("Exit.")));
}

TEST(AboutWindow, EscapeAndEnterHideIt)
{
    AboutWindow about;
    expectKeysHide(about);
}

TEST(AboutPicture, IsAFullSizedDrawingThatComesOutTheSameEveryTime)
{
    const QImage picture = aboutPicture();

    ASSERT_EQ(picture.size(), QSize(454, 340));
    // Every distinct colour is collected, along with the darkest and brightest grey levels.
    QSet<QRgb> colours;
    int darkest = 255;
    int brightest = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            colours.insert(pixel);
            darkest = std::min(darkest, qGray(pixel));
            brightest = std::max(brightest, qGray(pixel));
        }
    }
    // More than 100 colours and a grey spread over 150 show a real drawing rather than a blank or
    // flat fill.
    EXPECT_GT(colours.size(), 100);
    EXPECT_GT(brightest - darkest, 150);
    // A second call must give the same pixels, so the drawing must not depend on randomness or
    // time.
    EXPECT_EQ(aboutPicture(), picture);
}

} // namespace
