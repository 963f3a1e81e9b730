#include "stringgrid.h"

#include <QHeaderView>

#include "accessibility.h"

namespace {

// A cell that a screen reader hears as its grid says, not always as it reads.
class TGridCell : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;

    QVariant data(int role) const override
    {
        if (role == Qt::AccessibleTextRole)
            if (const auto* grid = qobject_cast<const TStringGrid*>(tableWidget()))
                return grid->SpokenText(column(), row(), text());
        return QTableWidgetItem::data(role);
    }
};

} // namespace

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent)
{
    connect(model(), &QAbstractItemModel::rowsInserted, this, &TStringGrid::BlankHeaders);
    connect(model(), &QAbstractItemModel::columnsInserted, this, &TStringGrid::BlankHeaders);
    // Sizes come from the stored layout; the font must not stretch them.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()})
        header->setMinimumSectionSize(1);
}

void TStringGrid::SetCell(int col, int row, std::string_view text)
{
    const QLatin1StringView latin1(text.data(), static_cast<qsizetype>(text.size()));
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        setItem(row, col, new TGridCell(QString(latin1)));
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
    return horizontalHeader()->defaultSectionSize() - LineWidth;
}

void TStringGrid::setDefaultColWidth(int width)
{
    horizontalHeader()->setDefaultSectionSize(width + LineWidth);
}

int TStringGrid::DefaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize() - LineWidth;
}

void TStringGrid::setDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height + LineWidth);
}

void TStringGrid::setGridLineWidth(int width)
{
    const int colWidth = DefaultColWidth();
    const int rowHeight = DefaultRowHeight();
    LineWidth = width;
    setDefaultColWidth(colWidth);
    setDefaultRowHeight(rowHeight);
}

QString TStringGrid::SpokenText(int col, int row, const QString& text) const
{
    return Spoken ? Spoken(col, row, text) : text;
}

void TStringGrid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    AnnounceCurrentItemOnFocus(this);
}

void TStringGrid::BlankHeaders()
{
    // Header sections otherwise read as their numbers, 1 to 7.
    setHorizontalHeaderLabels(QStringList(columnCount(), QString()));
    setVerticalHeaderLabels(QStringList(rowCount(), QString()));
}
