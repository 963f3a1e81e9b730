#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "draw.h"

namespace lotto::testing {

// A board held in memory: 49 texts, empty until written.
class TMemoryBoard final : public TBoard {
public:
    void SetCell(int col, int row, std::string_view text) override
    {
        Cells.at(static_cast<std::size_t>(row * BoardSize + col)).assign(text);
        ++Writes;
    }
    const std::string& Cell(int col, int row) const
    {
        return Cells.at(static_cast<std::size_t>(row * BoardSize + col));
    }
    int MarkCount() const
    {
        int marks = 0;
        for (const auto& text : Cells)
            marks += text == Mark ? 1 : 0;
        return marks;
    }

    std::array<std::string, BoardSize * BoardSize> Cells;
    int Writes = 0;
};

// A result list held in memory, in the order the texts were added.
class TMemoryList final : public TResultList {
public:
    void Clear() override { Items.clear(); }
    void Add(std::string_view text) override { Items.emplace_back(text); }

    std::vector<std::string> Items;
};

// A board and its list, ready to pass as a ticket.
struct TMemoryTicket {
    TMemoryBoard Board;
    TMemoryList List;
    TTicket Ticket() { return {Board, List}; }
};

// A generator that answers Random(49) from a script, for exact expectations.
class TScriptedSource {
public:
    explicit TScriptedSource(std::vector<int> values) : Values(std::move(values)) {}

    void Randomize() { ++Randomizes; }
    int Random(int bound)
    {
        LastBound = bound;
        return Values.at(Next++);
    }

    std::vector<int> Values;
    std::size_t Next = 0;
    int Randomizes = 0;
    int LastBound = 0;
};

} // namespace lotto::testing
