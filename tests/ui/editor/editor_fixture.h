#pragma once

#include "named_child.h"

#include "editor_window.h"
#include "parameter_tuple.h"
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
    EXPECT_EQ(parameterTuple(actual), parameterTuple(expected));
}
