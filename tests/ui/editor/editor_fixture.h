#pragma once

#include "named_child.h"

#include "canvas_drawings.h"
#include "editor_window.h"
#include "parameter_tuple.h"
#include "pitch_tables.h"
#include "voice_parameters.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

// The envelope graph as `window` shows it.
inline QImage envelopeGraphOf(const EditorWindow &window)
{
    return window.centralWidget()->grab(envelopeGraphArea()).toImage().convertToFormat(QImage::Format_RGB32);
}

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

    // The envelope graph as the window shows it.
    QImage envelopeGraph() const { return envelopeGraphOf(*window); }

    std::unique_ptr<EditorWindow> window;
};

// The envelope graph drawn from freqtab1 of the complete pitch tables of
// `parameters`, as the window draws it.
inline QImage envelopeGraphFromTables(const quor::VoiceParameters &parameters)
{
    auto tables = std::make_unique<quor::PitchTables>();
    quor::calcfreq(parameters, *tables);
    EnvelopeGraphValues values{};
    for (std::size_t point = 0; point < values.size(); ++point)
        values[point] = tables->freqtab1[static_cast<std::size_t>(envelopeGraphEntries()[point])];

    const QRect area = envelopeGraphArea();
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    drawEnvelopeGraph(painter, values);
    return image;
}

// The window's parameters are exactly what its controls' positions give.
inline void expectParametersMatch(const quor::VoiceParameters &actual, const quor::VoiceParameters &expected)
{
    EXPECT_EQ(parameterTuple(actual), parameterTuple(expected));
}
