// Writes the tickets of a series of presses of Start, drawn by the program's
// own press sequence, for the fairness report to read: per press, ticket 1's
// seven numbers in ascending order, then ticket 2's, a byte each.
//
// Usage: fairness_draws SERIES PRESSES   (the bytes go to standard output)
//   program     the program's generator on the system clock, reseeded at
//               every press as a press of Start does
//   nanosecond  reseeded at every press from a clock one nanosecond on
//   modulo      control: a remainder of an eight-bit word instead of the
//               unbiased mapping
//   coarse      control: reseeded before each ticket from the clock cut to
//               whole seconds
// Two endless streams of 32-bit words feed an outside test battery instead:
//   words       the generator's raw words, reseeded from the system clock
//               every 16 words as presses reseed it
//   ticketbits  the program's tickets as uniform bits: each ticket's rank
//               among the C(49, 7) possible ones, 26 bits of it where it is
//               below 2^26 (78 % of tickets; the rest are skipped)
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>

#include "controls.h"
#include "draw.h"
#include "fakeclock.h"
#include "memoryticket.h"
#include "ticketcheck.h"

namespace {

using namespace lotto;
using namespace lotto::testing;

struct TNanosecondClock {
    static inline std::uint64_t Now = TGenerator::SystemClock();
    static std::uint64_t Read() { return ++Now; }
};

bool WriteTickets(const TMemoryTicket& first, const TMemoryTicket& second, std::FILE* out)
{
    std::array<unsigned char, 2 * NumbersPerDraw> bytes{};
    std::size_t i = 0;
    for (const TMemoryList* list : {&first.List, &second.List})
        for (std::size_t item = 0; item < list->Size(); ++item)
            bytes.at(i++) = static_cast<unsigned char>(ListedNumber(list->Item(item)));
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

template <class TPress>
int Run(long presses, TPress press)
{
    TMemoryTicket first, second;
    for (long p = 0; p < presses; ++p) {
        press(first, second);
        if (!WriteTickets(first, second, stdout))
            return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int Words()
{
    std::mt19937 engine;
    std::array<std::uint32_t, 16> words{};
    for (;;) {
        SeedEngine(engine, TGenerator::SystemClock());
        for (auto& word : words)
            word = static_cast<std::uint32_t>(engine());
        if (std::fwrite(words.data(), sizeof(words[0]), words.size(), stdout) != words.size())
            return 0; // the reader has had enough
    }
}

// A ticket's rank among all sets of seven numbers of 1..49, in the
// combinatorial number system: 0 to C(49, 7) - 1, each equally likely for a
// fair draw.
std::uint64_t Rank(const TMemoryList& list)
{
    std::uint64_t rank = 0;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        // C(n - 1, i + 1), n the (i + 1)-th smallest number.
        const auto n = static_cast<std::uint64_t>(ListedNumber(list.Item(i)));
        std::uint64_t ways = 1;
        for (std::uint64_t k = 1; k <= i + 1; ++k)
            ways = ways * (n - k) / k;
        rank += n > i + 1 ? ways : 0;
    }
    return rank;
}

int TicketBits()
{
    constexpr unsigned Bits = 26;
    TMemoryTicket first, second;
    std::uint64_t pending = 0;
    unsigned pendingBits = 0;
    for (;;) {
        PressStart(first.Ticket(), second.Ticket(), Generator());
        for (const TMemoryList* list : {&first.List, &second.List}) {
            const std::uint64_t rank = Rank(*list);
            if (rank >> Bits != 0)
                continue;
            pending |= rank << pendingBits;
            pendingBits += Bits;
            if (pendingBits >= 32) {
                const auto word = static_cast<std::uint32_t>(pending);
                if (std::fwrite(&word, sizeof(word), 1, stdout) != 1)
                    return 0;
                pending >>= 32;
                pendingBits -= 32;
            }
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string_view series = argc > 1 ? argv[1] : "";
    if (series == "words")
        return Words();
    if (series == "ticketbits")
        return TicketBits();
    const long presses = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
    if (presses <= 0) {
        std::fprintf(stderr, "usage: fairness_draws program|nanosecond|modulo|coarse PRESSES\n"
                             "       fairness_draws words|ticketbits\n");
        return 2;
    }
    if (series == "program")
        return Run(presses, [](TMemoryTicket& first, TMemoryTicket& second) {
            PressStart(first.Ticket(), second.Ticket(), Generator());
        });
    if (series == "nanosecond") {
        TGenerator generator(&TNanosecondClock::Read);
        return Run(presses, [&](TMemoryTicket& first, TMemoryTicket& second) {
            PressStart(first.Ticket(), second.Ticket(), generator);
        });
    }
    if (series == "modulo") {
        TModuloSource source(&TGenerator::SystemClock);
        return Run(presses, [&](TMemoryTicket& first, TMemoryTicket& second) {
            PressStart(first.Ticket(), second.Ticket(), source);
        });
    }
    if (series == "coarse") {
        TGenerator generator;
        return Run(presses, [&](TMemoryTicket& first, TMemoryTicket& second) {
            CoarseReseedPress(generator, &TGenerator::SystemClock, first, second);
        });
    }
    std::fprintf(stderr, "fairness_draws: no series '%s'\n", argv[1]);
    return 2;
}
