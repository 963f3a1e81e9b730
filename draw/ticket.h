#pragma once

#include <string_view>

namespace lotto {

// A ticket's board as the draw logic sees it: 7 by 7 text cells addressed
// (column, row) from the top-left, column first. A written text shows from
// then on; a cell never written is empty.
class TBoard {
public:
    virtual ~TBoard() = default;
    virtual void SetCell(int col, int row, std::string_view text) = 0;
};

// A ticket's result list: texts shown in the order they were added; the list
// never sorts them itself.
class TResultList {
public:
    virtual ~TResultList() = default;
    virtual void Clear() = 0;
    virtual void Add(std::string_view text) = 0;
};

} // namespace lotto
