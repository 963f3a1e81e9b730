#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "fakeclock.h"
#include "pagetickets.h"
#include "ticketcheck.h"

using namespace lotto;
using namespace lotto::testing;

namespace {

std::uint64_t ClockValue = 0;
int ClockReads = 0;
std::uint64_t TestClock()
{
    ++ClockReads;
    return ClockValue;
}

// The page's text cut as the page cuts it: lines, then texts at single spaces.
std::vector<std::vector<std::string>> Lines(std::string_view text)
{
    std::vector<std::vector<std::string>> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        lines.emplace_back();
        std::istringstream texts(line);
        // Two spaces in a row yield an empty text between them, so an empty cell keeps its place;
        // a space that ends the line adds no text after it.
        for (std::string item; std::getline(texts, item, ' ');)
            lines.back().push_back(item);
    }
    return lines;
}

// The presses the draw's own tests pin give the same two tickets on the page.
TEST(PageTickets, PinnedPressesGiveTheDrawsTickets)
{
    for (const auto& [clock, ticket1, ticket2] : PinnedPresses) {
        ClockValue = clock;
        TGenerator generator(&TestClock);
        TPageTickets page;
        const std::string_view text = page.Press(generator);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        EXPECT_EQ(text.data()[text.size()], '\0') << "the page reads up to a closing zero";
        const auto lines = Lines(text);
        ASSERT_EQ(lines.size(), 4U) << text;
        EXPECT_EQ(lines[1], TPinnedPress::Texts(ticket1));
        EXPECT_EQ(lines[3], TPinnedPress::Texts(ticket2));
        EXPECT_EQ(TicketFault(lines[1], lines[0]), "");
        EXPECT_EQ(TicketFault(lines[3], lines[2]), "");
    }
}

// Every press replaces both tickets whole, reseeding once; nothing accumulates.
TEST(PageTickets, EveryPressReseedsOnceAndReplacesBothTickets)
{
    TGenerator generator(&TestClock);
    TPageTickets page;
    std::string before;
    for (std::uint64_t press = 0; press < 2000; ++press) {
        // Each press gets a clock value of its own: 0, 7919, 15838 and so on.
        ClockValue = press * 7919;
        // Reset here, so that the count below covers this press alone, not earlier ones or the
        // generator's construction.
        ClockReads = 0;
        const std::string text(page.Press(generator));
        ASSERT_EQ(ClockReads, 1) << "press " << press;
        const auto lines = Lines(text);
        ASSERT_EQ(lines.size(), 4U) << text;
        ASSERT_EQ(TicketFault(lines[1], lines[0]), "") << "press " << press;
        ASSERT_EQ(TicketFault(lines[3], lines[2]), "") << "press " << press;
        if (press > 0) {
            ASSERT_NE(text, before) << "press " << press;
        }
        before = text;
    }
}

} // namespace

// A rehearsed press, which the page runs unseen while idle, leaves the page's
// tickets, the drawn set and the next press's draw as they were.
TEST(PageTickets, RehearsalLeavesTicketsDrawnAndTheNextDraw)
{
    const auto& [clock, ticket1, ticket2] = PinnedPresses.front();
    ClockValue = clock;
    TGenerator generator(&TestClock);
    TPageTickets page;
    const std::string_view view = page.Press(generator);
    const std::string shown(view);
    const TNumberSet drawn = Drawn;

    ClockValue = clock + 1; // the rehearsal draws other numbers
    ClockReads = 0;
    TPageTickets unseen;
    const auto rehearsed = Lines(unseen.Rehearse(generator));
    EXPECT_EQ(ClockReads, 1) << "a rehearsal reseeds, as a press does";
    ASSERT_EQ(rehearsed.size(), 4U);
    EXPECT_EQ(TicketFault(rehearsed[1], rehearsed[0]), "") << "a rehearsal draws as a press does";
    EXPECT_EQ(std::string(view), shown) << "the page's tickets are as they were";
    for (int n = 1; n <= HighestNumber; ++n)
        EXPECT_EQ(Drawn.Contains(n), drawn.Contains(n)) << n;

    // The next press draws what its clock value draws, rehearsal or not.
    ClockValue = clock;
    EXPECT_EQ(std::string(page.Press(generator)), shown);
}

// The page's clock, read in milliseconds with a fraction, seeds in
// nanoseconds: the fraction is kept, to the microsecond a browser gives.
TEST(PageClock, MillisecondsWithTheirFractionInNanoseconds)
{
    struct Case {
        double Milliseconds;
        std::uint64_t Nanoseconds;
    };
    const Case cases[] = {
        {0.0, 0},
        {1.0, 1'000'000},
        {1.5, 1'500'000},
        {999.999, 999'999'000},
        {1'700'000'000'000.0, 1'700'000'000'000'000'000},
        {1'700'000'000'000.25, 1'700'000'000'000'250'000},
        {1'700'000'000'123.125, 1'700'000'000'123'125'000},
    };
    for (const auto& [milliseconds, nanoseconds] : cases) {
        // Beside the exact binary fractions, a decimal one may fall a
        // nanosecond short in the double.
        const auto got = PageClockNanoseconds(milliseconds);
        EXPECT_LE(got, nanoseconds) << "at " << milliseconds << " ms";
        EXPECT_GE(got + 1, nanoseconds) << "at " << milliseconds << " ms";
    }
}

TEST(PageClock, PressesWithinOneMillisecondSeedApart)
{
    // As a browser whose clock steps finer than a millisecond (Chromium's) reads it today.
    const double first = 1'767'225'600'123.105;
    const double second = first + 0.3;
    const auto apart = PageClockNanoseconds(second) - PageClockNanoseconds(first);
    EXPECT_GT(apart, 299'000U);
    EXPECT_LT(apart, 301'000U);
}
