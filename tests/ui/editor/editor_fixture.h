#pragma once

#include "named_child.h"

#include "editor_window.h"
#include "voice_parameters.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

// A fresh editor window per test, shown on the offscreen screen.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<EditorWindow>();
        window->show();
    }

    template <typename Widget>
    Widget *child(const char *name) const
    {
        return namedChild<Widget>(window.get(), name);
    }

    const quor::VoiceParameters &parameters() const { return window->engine().parameters; }

    std::unique_ptr<EditorWindow> window;
};

// The window's parameters are exactly what its controls' positions give.
inline void expectParametersMatch(const quor::VoiceParameters &actual, const quor::VoiceParameters &expected)
{
    EXPECT_EQ(actual.dcoffset, expected.dcoffset);
    EXPECT_EQ(actual.gainamp, expected.gainamp);
    EXPECT_EQ(actual.startfreq, expected.startfreq);
    EXPECT_EQ(actual.middleslope, expected.middleslope);
    EXPECT_EQ(actual.endslope, expected.endslope);
    EXPECT_EQ(actual.startpos, expected.startpos);
    EXPECT_EQ(actual.middlepos, expected.middlepos);
    EXPECT_EQ(actual.endpos, expected.endpos);
    EXPECT_EQ(actual.phaseoffset, expected.phaseoffset);
    EXPECT_EQ(actual.osc2offset, expected.osc2offset);
    EXPECT_EQ(actual.osc2mix, expected.osc2mix);
    EXPECT_EQ(actual.clickamount, expected.clickamount);
    EXPECT_EQ(actual.clickdecay, expected.clickdecay);
}
