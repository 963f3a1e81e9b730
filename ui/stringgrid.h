#pragma once

#include <functional>
#include <utility>

#include <QTableWidget>

#include "ticket.h"

// A grid of text cells addressed (column, row), as a ticket board needs it.
// Column widths and row heights are given without the grid line, which the
// grid adds between cells: GridLineWidth pixels, as the stored layout says
// (the toolkit draws a line one pixel wide). The grid has no header cells:
// its header sections are hidden, and blank for screen readers too.
class TStringGrid : public QTableWidget, public lotto::TBoard {
    Q_OBJECT
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE setDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE setDefaultRowHeight)
    Q_PROPERTY(int GridLineWidth READ GridLineWidth WRITE setGridLineWidth)

public:
    explicit TStringGrid(QWidget* parent = nullptr);

    void SetCell(int col, int row, std::string_view text) override;
    QString Cell(int col, int row) const;

    int DefaultColWidth() const;
    void setDefaultColWidth(int width);
    int DefaultRowHeight() const;
    void setDefaultRowHeight(int height);
    // The cells keep their sizes when the line changes.
    int GridLineWidth() const { return LineWidth; }
    void setGridLineWidth(int width);

    // What a screen reader says for a cell, from its place and its text; by
    // default the text itself.
    using TSpokenText = std::function<QString(int col, int row, const QString& text)>;
    void SetSpokenText(TSpokenText spoken) { Spoken = std::move(spoken); }
    QString SpokenText(int col, int row, const QString& text) const;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void BlankHeaders();

    TSpokenText Spoken;
    int LineWidth = 1;
};
