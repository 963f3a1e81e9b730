#include "stringgrid.h"

#include <QHeaderView>

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent)
{
    // Sizes come from the stored layout; the font must not stretch them.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
}

void TStringGrid::SetCell(int col, int row, std::string_view text)
{
    const QLatin1StringView latin1(text.data(), static_cast<qsizetype>(text.size()));
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        setItem(row, col, new QTableWidgetItem(QString(latin1)));
        return;
    }
    // Refilling a board rewrites 42 cells with the text they already show:
    // compare first, so that only changed cells cost a string and an update.
    if (cell->text() != latin1)
        cell->setText(QString(latin1));
}

QString TStringGrid::Cell(int col, int row) const
{
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text() : QString();
}

int TStringGrid::DefaultColWidth() const
{
    return horizontalHeader()->defaultSectionSize() - GridLineWidth;
}

void TStringGrid::setDefaultColWidth(int width)
{
    horizontalHeader()->setDefaultSectionSize(width + GridLineWidth);
}

int TStringGrid::DefaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize() - GridLineWidth;
}

void TStringGrid::setDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height + GridLineWidth);
}
