#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "draw.h"
#include "fakeclock.h"
#include "memoryticket.h"
#include "ticketcheck.h"

using namespace lotto;
using namespace lotto::testing;

namespace {

using TCell = std::pair<int, int>;
using TTexts = std::vector<std::string>;

// 49, 3, 30, 17, 11, 41, 24 as Random(49) answers them.
const std::vector<int> WorkedExample = {48, 2, 29, 16, 10, 40, 23};
const TTexts WorkedExampleList = {"3", "11", "17", "24", "30", "41", "49"};
// The same numbers as (column, row): 30 is 7 * 4 + 1 + 1, hence column 1 of row 4.
const std::vector<TCell> WorkedExampleMarks = {{2, 0}, {3, 1}, {2, 2}, {2, 3},
                                               {1, 4}, {5, 5}, {6, 6}};

std::vector<TCell> MarkedCells(const TMemoryBoard& board)
{
    std::vector<TCell> marked;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            if (board.Cell(col, row) == Mark)
                marked.emplace_back(col, row);
    std::sort(marked.begin(), marked.end(), [](TCell a, TCell b) {
        return CellNumber(a.first, a.second) < CellNumber(b.first, b.second);
    });
    return marked;
}

std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(DrawNumbers, ScriptedDrawIsListedAscending)
{
    TScriptedSource source(WorkedExample);
    TMemoryList list;
    DrawNumbers(list, source);
    EXPECT_EQ(list.Texts(), WorkedExampleList);
    // Seven distinct candidates need no redraw, so the script has advanced by exactly seven.
    EXPECT_EQ(source.Next, 7u);
    EXPECT_EQ(source.LastBound, 49);
    EXPECT_EQ(std::vector<int>(Drawn.begin(), Drawn.end()),
              (std::vector<int>{3, 11, 17, 24, 30, 41, 49}));
}

// The first seven candidates hold four distinct numbers (49, 3, 30, 17), so the open loop after
// the fixed one has to fetch three more: 11, 41 and 24. The closing 0 stays unread.
TEST(DrawNumbers, RepeatedCandidatesAreDrawnAgain)
{
    // 3 comes up three times and 49 twice: only the first of each counts.
    TScriptedSource source({48, 2, 2, 29, 48, 16, 2, 10, 40, 23, 0});
    TMemoryList list;
    DrawNumbers(list, source);
    EXPECT_EQ(list.Texts(), WorkedExampleList);
    EXPECT_EQ(source.Next, 10u) << "the draw must stop at the seventh distinct number";
}

TEST(DrawNumbers, SecondDrawReplacesTheListAndTheSet)
{
    // The second seven answers become 7 down to 1, which share no number with the first draw
    // except 3, so leftovers in either the set or the list would show.
    TScriptedSource source(Concat(WorkedExample, {6, 5, 4, 3, 2, 1, 0}));
    TMemoryList list;
    DrawNumbers(list, source);
    DrawNumbers(list, source);
    EXPECT_EQ(list.Texts(), (TTexts{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(Drawn.Count(), 7);
}

TEST(DrawNumbers, AnyDrawListsSevenDistinctNumbersAscending)
{
    TGenerator generator;
    TMemoryList list;
    // Seeding directly bypasses the clock, so the seed in a failure message is enough to repeat
    // the draw.
    for (std::uint64_t seed = 0; seed < 2000; ++seed) {
        generator.Seed(seed);
        DrawNumbers(list, generator);
        const std::vector<int> numbers = ListedNumbers(list.Texts());
        ASSERT_EQ(numbers.size(), 7u) << "seed " << seed;
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end(), std::less_equal<>{}) &&
                    std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end())
            << "seed " << seed;
        EXPECT_GE(numbers.front(), 1);
        EXPECT_LE(numbers.back(), 49);
        EXPECT_EQ(std::vector<int>(Drawn.begin(), Drawn.end()), numbers);
    }
}

TEST(Board, NumbersRunRowByRowFromTheTopLeft)
{
    TMemoryBoard board;
    FillGrid(board);
    const std::array<std::pair<TCell, std::string>, 5> cases = {
        {{{0, 0}, "1"}, {{6, 0}, "7"}, {{0, 1}, "8"}, {{3, 3}, "25"}, {{6, 6}, "49"}}};
    for (const auto& [cell, text] : cases)
        EXPECT_EQ(board.Cell(cell.first, cell.second), text);
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            EXPECT_EQ(board.Cell(col, row), std::to_string((7 * row) + col + 1));
    // One write per cell: the fill neither skips a cell nor writes one twice.
    EXPECT_EQ(board.Writes, 49);
}

TEST(Board, FillAfterMarkShowsEveryNumberAgain)
{
    TScriptedSource source(WorkedExample);
    TMemoryBoard board;
    TMemoryList list;
    FillGrid(board);
    DrawNumbers(list, source);
    MarkGrid(board);
    // Without marks on the board first, finding none after the second fill would prove nothing.
    ASSERT_EQ(board.MarkCount(), 7);
    FillGrid(board);
    EXPECT_EQ(board.MarkCount(), 0);
    EXPECT_EQ(board.Cell(6, 6), "49");
}

TEST(Board, MarkWithEmptySetChangesNothing)
{
    // Drawn is global and may still hold the numbers of an earlier test.
    Drawn.Clear();
    TMemoryBoard board;
    FillGrid(board);
    const auto before = board.Cells;
    MarkGrid(board);
    EXPECT_EQ(board.Cells, before);
    // The count is still that of the fill, so marking did not even rewrite a cell with the same
    // text.
    EXPECT_EQ(board.Writes, 49);
}

// Marking does not depend on a filled board: the board is created after the draw, and the numbers
// reach it through Drawn alone.
TEST(Board, MarkOnNeverFilledBoardWritesOnlyDrawnCells)
{
    TScriptedSource source(WorkedExample);
    TMemoryList list;
    DrawNumbers(list, source);
    TMemoryBoard board;
    MarkGrid(board);
    EXPECT_EQ(MarkedCells(board), WorkedExampleMarks);
    int empty = 0;
    for (const auto& text : board.Cells)
        empty += text.empty() ? 1 : 0;
    // 49 cells less the 7 marked ones.
    EXPECT_EQ(empty, 42);
}

TEST(StartCommand, ScriptedPressFillsDrawsAndMarksBothTickets)
{
    // Ticket 2 starts at the eighth answer, where ticket 1 stopped. Its first two answers are both
    // 6, so the number 7 comes up twice and the draw takes eight candidates.
    TScriptedSource source(Concat(WorkedExample, {6, 6, 5, 4, 3, 2, 1, 0}));
    TMemoryTicket first, second;
    PressStart(first.Ticket(), second.Ticket(), source);

    EXPECT_EQ(source.Randomizes, 1) << "one reseed per press, not per ticket";
    EXPECT_EQ(first.List.Texts(), WorkedExampleList);
    EXPECT_EQ(MarkedCells(first.Board), WorkedExampleMarks);
    EXPECT_EQ(TicketFault(first), "");
    EXPECT_EQ(second.List.Texts(), (TTexts{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(MarkedCells(second.Board),
              (std::vector<TCell>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
    EXPECT_EQ(TicketFault(second), "");
    EXPECT_EQ(std::vector<int>(Drawn.begin(), Drawn.end()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}))
        << "after a press the set holds ticket 2's numbers";
}

// The generator takes its clock as a plain function pointer, which cannot carry a captured value,
// so the time to report is kept here.
std::uint64_t ClockValue = 0;
std::uint64_t TestClock() { return ClockValue; }

struct TPress {
    TTexts First, Second;
    bool operator==(const TPress&) const = default;
};

// A press as a failure shows it: both tickets' numbers.
void PrintTo(const TPress& press, std::ostream* out)
{
    *out << ::testing::PrintToString(press.First) << " and "
         << ::testing::PrintToString(press.Second);
}

// Runs one press on a new generator and new tickets, so the result depends on clockValue and not
// on earlier presses.
TPress PressAt(std::uint64_t clockValue)
{
    // Must be set before PressStart, because the clock is read when the press reseeds, not when
    // the generator is constructed.
    ClockValue = clockValue;
    TGenerator generator(&TestClock);
    TMemoryTicket first, second;
    PressStart(first.Ticket(), second.Ticket(), generator);
    EXPECT_EQ(TicketFault(first), "");
    EXPECT_EQ(TicketFault(second), "");
    return {first.List.Texts(), second.List.Texts()};
}

TEST(StartCommand, SameClockValueGivesSamePairOfDraws)
{
    EXPECT_EQ(PressAt(1'765'432'100'000'000'000), PressAt(1'765'432'100'000'000'000));
    // The second value is 1000 nanoseconds, one microsecond, later.
    EXPECT_NE(PressAt(1'765'432'100'000'000'000), PressAt(1'765'432'100'000'001'000));
}

// Comparing two runs of the same build cannot reveal a changed sequence; stored draws can. A
// change to the seeding, the mapping onto 1 to 49 or the order of candidates would alter them.
TEST(StartCommand, PinnedDrawsForFixedClockValues)
{
    for (const TPinnedPress& pinned : PinnedPresses)
        EXPECT_EQ(PressAt(pinned.Clock), (TPress{TPinnedPress::Texts(pinned.Ticket1),
                                                 TPinnedPress::Texts(pinned.Ticket2)}))
            << "clock " << pinned.Clock;
}

// The same tickets and generator serve all presses, so marks or list entries surviving from the
// previous press would be caught.
TEST(StartCommand, EveryPressLeavesTwoConsistentTickets)
{
    TGenerator generator(&TestClock);
    TMemoryTicket first, second;
    for (std::uint64_t press = 0; press < 5000; ++press) {
        // Gives a different seed each time: 0, 7919, 15838 and so on.
        ClockValue = press * 7919;
        PressStart(first.Ticket(), second.Ticket(), generator);
        ASSERT_EQ(TicketFault(first), "") << "press " << press;
        ASSERT_EQ(TicketFault(second), "") << "press " << press;
    }
}

// The system clock makes the numbers unpredictable, so the test can check only that each ticket is
// consistent.
TEST(StartCommand, ProgramGeneratorDrawsThroughTheRealClock)
{
    TMemoryTicket first, second;
    PressStart(first.Ticket(), second.Ticket(), Generator());
    EXPECT_EQ(TicketFault(first), "");
    EXPECT_EQ(TicketFault(second), "");
}

} // namespace
