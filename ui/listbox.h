#pragma once

#include <QListWidget>

#include "ticket.h"

// A list of texts in the order they were added, never sorted by the widget.
// With Columns > 0 the box is split into that many equal columns and the
// items run top to bottom, then on into the next column.
class TListBox : public QListWidget, public lotto::TResultList {
    Q_OBJECT
    Q_PROPERTY(int Columns READ Columns WRITE setColumns)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)

public:
    explicit TListBox(QWidget* parent = nullptr);

    void Clear() override;
    void Add(std::string_view text) override;
    QStringList Texts() const;

    int Columns() const { return ColumnCount; }
    void setColumns(int columns);
    int ItemHeight() const { return RowHeight; }
    void setItemHeight(int height);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void ApplyGrid();

    int ColumnCount = 0;
    int RowHeight = 16;
};
