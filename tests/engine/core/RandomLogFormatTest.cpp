/*
 * Checks the random source, the log and the number formatting by exact results where it can.
 * Random tests compare sources that share a seed, or queue scripted values ahead of the seeded
 * stream so that a draw's result is known beforehand. Log tests give a local Log sinks or a
 * LogCapture, send it lines and read what arrived, with the echo switched off or sent to a
 * temporary file. Formatting tests run tables of inputs against expected outputs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(RandomTest, SeededDrawsStayInTheirRanges) {
    Random random(12345);
    std::set<int> ints;
    // Both start outside [-2, 5] on the wrong side, so the first draw replaces them.
    float lowest = 10;
    float highest = -10;
    for (int i = 0; i < 20000; ++i) {
        const int n = random.Range(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
        ints.insert(n);
        // A range one wide has a single answer because the upper bound of an int range is
        // excluded.
        ASSERT_EQ(random.Range(7, 8), 7);

        const float x = random.Range(-2.0f, 5.0f);
        ASSERT_GE(x, -2.0f);
        ASSERT_LE(x, 5.0f);
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);

        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(ints, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
    // The last 0.01 at either end is 1/700 of the range, so 20000 draws from a fixed seed land
    // there about 28 times.
    EXPECT_LT(lowest, -1.99f);
    EXPECT_GT(highest, 4.99f);
}

TEST(RandomTest, SameSeedSameSequenceDifferentSeedDifferent) {
    // Mixes int and float draws, so a change to how either overload consumes the stream breaks the
    // comparison. Ints below 1000 convert to float exactly.
    const auto draws = [](Random& random) {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(random.Range(0, 1000)));
            out.push_back(random.Range(0.0f, 1.0f));
        }
        return out;
    };
    Random first(7);
    Random again(7);
    Random other(8);
    const std::vector<float> sequence = draws(first);
    EXPECT_EQ(draws(again), sequence);
    EXPECT_NE(draws(other), sequence);
    // Reseeding after 100 draws has to restart the sequence from its beginning, not carry on from
    // the current state.
    first.Seed(7);
    EXPECT_EQ(draws(first), sequence);
}

TEST(RandomTest, EveryDrawConsumesOneNumberWhateverItsBounds) {
    Random empty(3);
    Random normal(3);
    // Empty and reversed ranges return their first argument but still take a number from the
    // stream. The two ordinary draws on `normal` keep it level, so the loop below sees equal
    // sequences; skipping the draw for an empty range would leave `empty` two numbers behind.
    EXPECT_EQ(empty.Range(2, 2), 2);
    EXPECT_EQ(empty.Range(5, 1), 5);
    normal.Range(0, 10);
    normal.Range(0, 10);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(empty.Range(0, 1000), normal.Range(0, 1000));
    }
}

TEST(RandomTest, ScriptedValuesMapExactly) {
    enum class Draw { Int, Real, Value };
    struct Case {
        Draw draw;
        float a;
        float b;
        double scripted;
        float expected;
    };
    const Case cases[] = {
        {Draw::Int, 0, 4, 0.05, 0},     {Draw::Int, 0, 4, 0.25, 1},
        {Draw::Int, 0, 4, 0.999, 3},    {Draw::Int, -2, 2, 0.5, 0},
        {Draw::Int, 2, 2, 0.7, 2},      {Draw::Int, 1, 6, 0.0, 1},
        {Draw::Real, 1, 3, 0.5, 2},     {Draw::Real, 1, 3, 0.0, 1},
        {Draw::Real, 1, 3, 1.0, 3},     {Draw::Real, -1, 1, 0.25, -0.5},
        {Draw::Value, 0, 0, 0.3, 0.3f}, {Draw::Value, 0, 0, 1.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("draw " + std::to_string(static_cast<int>(c.draw)) + " [" +
                     std::to_string(c.a) + ", " + std::to_string(c.b) + "] of " +
                     std::to_string(c.scripted));
        Random random(1);
        // The second value is a marker: if a draw took two numbers or none, the checks after the
        // switch would not find 0.75 next.
        random.QueueScripted({c.scripted, 0.75});
        switch (c.draw) {
            case Draw::Int:
                EXPECT_EQ(random.Range(static_cast<int>(c.a), static_cast<int>(c.b)),
                          static_cast<int>(c.expected));
                break;
            case Draw::Real:
                EXPECT_FLOAT_EQ(random.Range(c.a, c.b), c.expected);
                break;
            case Draw::Value:
                EXPECT_FLOAT_EQ(random.Value(), c.expected);
                break;
        }
        // Exactly one scripted value was taken.
        EXPECT_EQ(random.scriptedRemaining(), 1u);
        EXPECT_FLOAT_EQ(random.Value(), 0.75f);
    }
}

TEST(RandomTest, SeededSourceTakesOverWhenTheScriptRunsOut) {
    Random scripted(99);
    Random plain(99);
    scripted.QueueScripted({0.05, 0.95});
    // 0.05 * 4 is 0.2, giving 0, and 0.95 * 4 is 3.8, giving 3.
    EXPECT_EQ(scripted.Range(0, 4), 0);
    EXPECT_EQ(scripted.Range(0, 4), 3);
    EXPECT_EQ(scripted.scriptedRemaining(), 0u);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int n = scripted.Range(0, 4);
        // `plain` has drawn nothing before this loop, so equality from the first pass shows that
        // scripted draws leave the seeded generator where it was.
        EXPECT_EQ(n, plain.Range(0, 4));
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 4u);
    // Scripted draws count too: 2 from the script and 200 from the seed.
    EXPECT_EQ(scripted.drawCount(), 202u);
}

TEST(LogTest, SinksReceiveEveryLineInOrderWithItsLevel) {
    Log log;
    log.SetEchoToStderr(false);
    std::vector<std::string> first;
    std::vector<std::string> second;
    // The returned sink writes through a reference, so the vector must outlive any logging to it.
    // Levels other than Error are marked "I ".
    const auto record = [](std::vector<std::string>& into) {
        return [&into](LogLevel level, std::string_view line) {
            into.push_back((level == LogLevel::Error ? "E " : "I ") + std::string(line));
        };
    };
    const Log::SinkId firstId = log.AddSink(record(first));
    log.AddSink(record(second));

    log.Info("波次 3 开始");
    log.Error("no template at \"Towers/Cannon\"");
    log.Info("coins 120");
    log.RemoveSink(firstId);
    log.Info("after removal");

    EXPECT_EQ(first, (std::vector<std::string>{
                         "I 波次 3 开始", "E no template at \"Towers/Cannon\"", "I coins 120"}));
    EXPECT_EQ(second,
              (std::vector<std::string>{"I 波次 3 开始", "E no template at \"Towers/Cannon\"",
                                        "I coins 120", "I after removal"}));
}

TEST(LogTest, DebugLinesReachTheSinksButNotStderrUnlessAsked) {
    Log log;
    LogCapture capture(log);
    // A real stream stands in for stderr so that the echoed bytes can be read back.
    std::FILE* echo = std::tmpfile();
    ASSERT_NE(echo, nullptr);
    log.SetEchoTarget(echo);
    log.Debug("0:updateCanExtendBtnIsland(),1");
    log.Info("Audio: no device");
    log.Error("no font");
    log.SetEchoDebug(true);
    log.Debug("echoed");
    // Switching a stream from writing to reading needs a reposition in between; this also goes
    // back to the first byte.
    std::rewind(echo);
    std::string echoed;
    for (int c = std::fgetc(echo); c != EOF; c = std::fgetc(echo)) {
        echoed += static_cast<char>(c);
    }
    std::fclose(echo);
    // Errors gain a prefix when echoed, info and debug lines do not. The first debug line is
    // missing because it came before SetEchoDebug(true), yet the capture below holds all four.
    EXPECT_EQ(echoed, "Audio: no device\nerror: no font\nechoed\n");
    ASSERT_EQ(capture.lines().size(), 4u);
    EXPECT_TRUE(capture.Contains("updateCanExtendBtnIsland", LogLevel::Debug));
}

TEST(LogTest, SinkMayRemoveItselfWhileCalled) {
    Log log;
    log.SetEchoToStderr(false);
    int selfRemovingCalls = 0;
    int laterCalls = 0;
    Log::SinkId selfId = 0;
    // The sink reads selfId through a reference when it is called, by which time AddSink has
    // returned and the id is stored.
    selfId = log.AddSink([&](LogLevel, std::string_view) {
        ++selfRemovingCalls;
        log.RemoveSink(selfId);
    });
    log.AddSink([&](LogLevel, std::string_view) { ++laterCalls; });

    log.Info("one");
    log.Info("two");

    EXPECT_EQ(selfRemovingCalls, 1);
    // Removing a sink in the middle of a line must not make the loop over the sinks skip the next
    // one, which would leave this at 1.
    EXPECT_EQ(laterCalls, 2);
}

TEST(LogTest, CaptureCollectsLinesWhileItExists) {
    Log log;
    log.SetEchoToStderr(false);
    log.Info("before");
    {
        LogCapture capture(log);
        log.Info("wave 1");
        log.Error("missing sound \"boom.wav\"");

        EXPECT_EQ(capture.texts(),
                  (std::vector<std::string>{"wave 1", "missing sound \"boom.wav\""}));
        ASSERT_EQ(capture.lines().size(), 2u);
        EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
        EXPECT_EQ(capture.lines()[1].level, LogLevel::Error);
        EXPECT_TRUE(capture.Contains("boom.wav", LogLevel::Error));
        // Contains needs both the text and the level to match, so an error's text is not found
        // among the info lines.
        EXPECT_FALSE(capture.Contains("boom.wav", LogLevel::Info));
        EXPECT_FALSE(capture.Contains("before", LogLevel::Info));
        capture.Clear();
        EXPECT_TRUE(capture.lines().empty());
    }
    log.Info("after");  // the capture's sink is gone: nothing writes into freed memory
}

TEST(FormatTest, NumbersUseTheShortestPlainForm) {
    struct Case {
        float value;
        const char* text;
    };
    // Shortest means the fewest digits that still read back as the same float, without an
    // exponent, and negative zero loses its sign.
    const Case cases[] = {
        {5.0f, "5"},
        {17.5f, "17.5"},
        {0.8f, "0.8"},
        {-0.0f, "0"},
        {0.0f, "0"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {100000.0f, "100000"},
        {3000000.0f, "3000000"},
        {1234567.0f, "1234567"},
        {0.02f, "0.02"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber(c.value), c.text) << c.text;
    }
    // Doubles are formatted at their own precision. A float 0.1 widened to double first would come
    // out as 0.10000000149011612.
    EXPECT_EQ(FormatNumber(0.1), "0.1");
    EXPECT_EQ(FormatNumber(-0.0), "0");
    EXPECT_EQ(FormatNumber(250000.0), "250000");
    EXPECT_EQ(FormatNumber(42), "42");
    EXPECT_EQ(FormatNumber(-7), "-7");
}

TEST(FormatTest, RoundingTakesExactHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int decimals;
        float expected;
    };
    // The halves here are exact in binary, so they are true ties: 2.25 to one decimal is 22.5
    // tenths, which goes to 22, while 2.75 is 27.5 and goes to 28. 2.26 is no tie and rounds up as
    // usual.
    const Case cases[] = {
        {2.5f, 0, 2.0f},      {3.5f, 0, 4.0f},    {-2.5f, 0, -2.0f},  {0.5f, 0, 0.0f},
        {1.5f, 0, 2.0f},      {2.4f, 0, 2.0f},    {2.6f, 0, 3.0f},    {2.25f, 1, 2.2f},
        {2.75f, 1, 2.8f},     {0.125f, 2, 0.12f}, {0.375f, 2, 0.38f}, {2.26f, 1, 2.3f},
        {-0.125f, 2, -0.12f}, {12.5f, 0, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.decimals));
        if (c.decimals == 0) {
            EXPECT_EQ(RoundHalfEven(c.value), c.expected);
        }
        EXPECT_EQ(RoundHalfEvenTo(c.value, c.decimals), c.expected);
    }
}

}  // namespace
}  // namespace engine
