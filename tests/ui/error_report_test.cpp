/*
 * Checks how errors reach the user: the text gets a trailing full stop by a fixed rule, an
 * exception thrown from a handler wrapped by reportingErrors goes to the reporter while the window
 * keeps working, and with no reporter set, reportError shows a critical message box.
 * ErrorReportTest installs a reporter that collects texts in SetUp and removes it in TearDown.
 */
#include "editor_fixture.h"

#include "error_text.h"
#include "quor_application.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersThatSortAfterIt)
{
    // A full stop is added only when the last character sorts after '.': "Why?" ends in '?', which
    // sorts after '.', so it becomes "Why?."; "Stop!" ends in '!', which sorts before it, so it
    // stays as it is. An empty message stays empty.
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"Cannot open quor.wav", "Cannot open quor.wav."},
        {"Already said.", "Already said."},
        {"device 2", "device 2."},
        {"Why?", "Why?."},
        {"C:/", "C:/."}, // '/' sorts just after '.'
        {"Stop!", "Stop!"},
        {"(none)", "(none)"},
        {"a-", "a-"}, // '-' sorts just before '.'
    };
    for (const auto &[message, text] : cases)
        EXPECT_EQ(errorBoxText(QString::fromLatin1(message)), text) << message;
}

class ErrorReportTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The lambda captures this, so TearDown must clear the reporter before the fixture is
        // destroyed.
        QuorApplication::setErrorReporter([this](const QString &text) { reported << text; });
    }
    void TearDown() override { QuorApplication::setErrorReporter({}); }

    QStringList reported;
};

TEST_F(ErrorReportTest, AnErrorEscapingAHandlerIsReportedAndTheProgramGoesOn)
{
    // Moving away from -40 first makes the later setValue(-40) a real change, so valueChanged
    // fires and its handler runs.
    child<QSlider>("TrackBar1")->setValue(300);
    QObject::connect(child<QPushButton>("Button2"), &QPushButton::clicked, window.get(),
                     reportingErrors([] { throw std::runtime_error("No audio output device is available"); }));

    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    // The exception's text comes through errorBoxText, so it gains its full stop.
    EXPECT_EQ(reported, QStringList({"No audio output device is available."}));

    // The program goes on: the next handler runs as usual.
    child<QSlider>("TrackBar1")->setValue(-40);
    EXPECT_EQ(child<QLineEdit>("Edit5")->text(), "40");
    // Still one entry, so the second handler reported nothing.
    EXPECT_EQ(reported.size(), 1);
}

TEST(ErrorBox, IsACriticalBoxWithOkUnderTheApplicationTitle)
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Runs inside the box's own event loop, started by reportError below. It records the visible
    // box's details and accepts it so that reportError can return.
    QTimer::singleShot(0, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (!box || !box->isVisible())
                continue;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->accept();
        }
    });
    // No reporter is installed here, so this opens the real box. The checks below pass only if the
    // zero timer fires before this call returns.
    QuorApplication::reportError(QStringLiteral("Disk full"));
    EXPECT_EQ(title, "QUOR Zazerozu V2.0");
    EXPECT_EQ(text, "Disk full.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::Ok);
}

} // namespace
