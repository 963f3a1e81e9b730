/*
 * Keeps a list's items on a fixed grid derived from the viewport's width. The column count, the
 * row height and each resize all lead to ApplyGrid, which recomputes the cell size from the stored
 * values.
 */
#include "listbox.h"

#include <algorithm>

#include "accessibility.h"

TListBox::TListBox(QWidget* parent) : QListWidget(parent)
{
    setSortingEnabled(false);
    setUniformItemSizes(true);
}

void TListBox::Clear() { clear(); }

void TListBox::Add(std::string_view text)
{
    addItem(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

QStringList TListBox::Texts() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << item(i)->text();
    return texts;
}

void TListBox::setColumns(int columns)
{
    // Zero or less is kept as 0, which means no wrapping.
    ColumnCount = std::max(columns, 0);
    ApplyGrid();
}

void TListBox::setItemHeight(int height)
{
    RowHeight = std::max(height, 1);
    ApplyGrid();
}

void TListBox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    ApplyGrid();
}

void TListBox::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    AnnounceCurrentItemOnFocus(this);
}

void TListBox::ApplyGrid()
{
    // Every item is ItemHeight high; with Columns > 0 the items wrap into
    // columns of equal width, otherwise they stack in one.
    setFlow(QListView::TopToBottom);
    setWrapping(ColumnCount > 0);
    setResizeMode(QListView::Adjust);
    // Division rounds down so the columns fit: 100 pixels in 3 columns gives 33 each. The inner
    // max avoids dividing by zero.
    setGridSize(QSize(std::max(viewport()->width() / std::max(ColumnCount, 1), 1), RowHeight));
}
