// Kicks rendered ahead are handed over only for inputs that render the very
// same sound, each once, and only while they are still asked for.
#include "render_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace quor;

namespace {

PlayInputs kickWithClick()
{
    PlayInputs inputs;
    inputs.positions.startClick = 1;
    inputs.positions.osc2On = 1;
    inputs.positions.lowPass = 1;
    inputs.seed = 1'765'000'000;
    inputs.clickcount = 1;
    return inputs;
}

PlayInputs kickWithoutClick()
{
    PlayInputs inputs;
    inputs.positions.pitchEcho = 1;
    inputs.positions.reverse = 1;
    inputs.seed = 1'765'000'000;
    inputs.clickcount = 2;
    return inputs;
}

// The worker renders at its own pace: a bound, not a measured time.
bool renderedInTime(RenderAhead &ahead, const PlayInputs &inputs)
{
    for (int waited = 0; waited < 30'000; ++waited) {
        if (ahead.ready(inputs))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The same sound and carried click counter as rendering it now.
void expectRenderOf(const std::unique_ptr<PlaySound> &taken, const PlayInputs &inputs)
{
    ASSERT_NE(taken, nullptr);
    const auto rendered = renderPlay(inputs.positions, inputs.seed, inputs.clickcount);
    EXPECT_TRUE(std::ranges::equal(taken->image.bytes(), rendered->image.bytes()));
    EXPECT_EQ(taken->clickcount, rendered->clickcount);
}

TEST(RenderAhead, HandsOverTheKickOfTheSameInputsOnce)
{
    RenderAhead ahead;
    ahead.request({kickWithClick(), kickWithoutClick()});
    ASSERT_TRUE(renderedInTime(ahead, kickWithClick()));
    ASSERT_TRUE(renderedInTime(ahead, kickWithoutClick()));

    expectRenderOf(ahead.take(kickWithClick()), kickWithClick());
    EXPECT_EQ(ahead.take(kickWithClick()), nullptr) << "handed over twice";
    // Without the click the seed draws nothing: another second's Play is the same sound.
    PlayInputs laterSecond = kickWithoutClick();
    laterSecond.seed += 1;
    expectRenderOf(ahead.take(laterSecond), laterSecond);
}

TEST(RenderAhead, KeepsItsKickForInputsThatRenderAnotherSound)
{
    struct Case {
        const char *what;
        void (*change)(PlayInputs &);
    };
    const Case cases[] = {
        {"another second's seed, with the click", [](PlayInputs &i) { i.seed += 1; }},
        {"another click counter", [](PlayInputs &i) { i.clickcount = 0; }},
        {"another position", [](PlayInputs &i) { i.positions.tune += 1; }},
        {"another switch", [](PlayInputs &i) { i.positions.reverse = 1; }},
    };
    for (const Case &c : cases) {
        RenderAhead ahead;
        ahead.request({kickWithClick()});
        ASSERT_TRUE(renderedInTime(ahead, kickWithClick()));
        PlayInputs other = kickWithClick();
        c.change(other);
        EXPECT_EQ(ahead.take(other), nullptr) << c.what;
        expectRenderOf(ahead.take(kickWithClick()), kickWithClick());
    }
}

TEST(RenderAhead, ANewRequestReplacesTheOldOneButKeepsWhatBothAskFor)
{
    RenderAhead ahead;
    ahead.request({kickWithClick(), kickWithoutClick()});
    ASSERT_TRUE(renderedInTime(ahead, kickWithClick()));
    ASSERT_TRUE(renderedInTime(ahead, kickWithoutClick()));
    ahead.request({kickWithoutClick()});
    EXPECT_EQ(ahead.take(kickWithClick()), nullptr) << "no longer asked for";
    ASSERT_TRUE(ahead.ready(kickWithoutClick())) << "asked for again: kept, not rendered anew";
    expectRenderOf(ahead.take(kickWithoutClick()), kickWithoutClick());

    // Going away with renders still asked for neither waits for them all nor
    // leaves a render behind.
    ahead.request({kickWithClick(), kickWithoutClick(), kickWithClick()});
}

} // namespace
