// A million presses over in-memory tickets: after every one, each board holds
// exactly seven "XX" whose numbers are exactly its list, and each list seven
// distinct numbers in ascending order.
#include <gtest/gtest.h>

#include "draw.h"
#include "fakeclock.h"
#include "memoryticket.h"
#include "ticketcheck.h"

namespace {

TEST(Soak, MillionStartCommandsKeepEveryTicketConsistent)
{
    using namespace lotto;
    using namespace lotto::testing;
    TSteppingClock::Now = 1'765'900'000'000'000'000;
    const TProgramClock clock(&TSteppingClock::Read);
    TMemoryTicket first, second;
    for (int press = 0; press < 1'000'000; ++press) {
        PressStart(first.Ticket(), second.Ticket(), Generator());
        const std::string fault1 = TicketFault(first), fault2 = TicketFault(second);
        ASSERT_EQ(fault1, "") << "press " << press;
        ASSERT_EQ(fault2, "") << "press " << press;
        ASSERT_EQ(first.Board.MarkCount(), 7);
        ASSERT_EQ(second.Board.MarkCount(), 7);
    }
}

} // namespace
