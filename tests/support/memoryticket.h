#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "draw.h"

namespace lotto::testing {

// A board held in memory: 49 texts, empty until written.
class TMemoryBoard final : public TBoard {
public:
    void SetCell(int col, int row, std::string_view text) override
    {
        Cells[Index(col, row)].assign(text);
        ++Writes;
    }
    const std::string& Cell(int col, int row) const { return Cells[Index(col, row)]; }
    int MarkCount() const
    {
        int marks = 0;
        for (const auto& text : Cells)
            marks += text == Mark ? 1 : 0;
        return marks;
    }

    std::array<std::string, BoardSize * BoardSize> Cells;
    int Writes = 0;

private:
    // A cell outside the board is a fault of the caller's, even where its
    // index would land on another cell.
    static std::size_t Index(int col, int row)
    {
        if (col < 0 || col >= BoardSize || row < 0 || row >= BoardSize)
            throw std::out_of_range("no cell (" + std::to_string(col) + ", " + std::to_string(row) +
                                    ")");
        return static_cast<std::size_t>((row * BoardSize) + col);
    }
};

// A result list held in memory, in the order the texts were added. Items are
// short texts kept inline and reused across Clear, so that a benchmark of the
// draw measures the draw rather than string allocation.
class TMemoryList final : public TResultList {
public:
    static constexpr std::size_t MaxText = 15;

    void Clear() override { Count = 0; }
    void Add(std::string_view text) override
    {
        if (text.size() > MaxText)
            throw std::length_error("TMemoryList holds texts of up to 15 characters");
        if (Count == Store.size())
            Store.emplace_back();
        TItem& item = Store[Count++];
        if (!text.empty() && text.size() <= 2) { // the usual number: no loop to mispredict
            item.Text[0] = text.front();
            item.Text[1] = text.back();
        } else {
            text.copy(item.Text, text.size());
        }
        item.Length = static_cast<unsigned char>(text.size());
    }

    std::size_t Size() const { return Count; }
    std::string_view Item(std::size_t i) const { return {Store.at(i).Text, Store.at(i).Length}; }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < Count; ++i)
            texts.emplace_back(Item(i));
        return texts;
    }

private:
    struct TItem {
        char Text[MaxText];
        unsigned char Length;
    };
    std::vector<TItem> Store;
    std::size_t Count = 0;
};

// One ticket: a board and the result list below it.
struct TTicket {
    TBoard& Board;
    TResultList& List;
};

// The steps of a press over the board and list interfaces, drawing from Source.
template <class TSource>
struct TTicketSteps {
    TSource& Source;
    void FillGrid(TBoard& grid) const { lotto::FillGrid(grid); }
    void DrawNumbers(TResultList& list) const { lotto::DrawNumbers(list, Source); }
    void MarkGrid(TBoard& grid) const { lotto::MarkGrid(grid); }
};

// One press of Start, the program's own sequence, over two tickets.
template <class TSource>
void PressStart(TTicket first, TTicket second, TSource& source)
{
    const TTicketSteps<TSource> steps{source};
    StartCommand(source, steps, first.Board, first.List, second.Board, second.List);
}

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
