#pragma once

#include <QString>
#include <QWidget>

class QAbstractItemView;

// What a screen reader needs beyond what the widgets tell it themselves.

// Tells the screen reader which item of a view that just took the focus is
// current, once the view's own focus has been announced: tabbing into a
// board or a list then lands on a cell or an item, and says which.
void AnnounceCurrentItemOnFocus(QAbstractItemView* view);

// Speaks a text without moving the focus or showing anything: Qt 6.8's
// announcement event where there is one; before it, a notification that
// screen readers speak when it is shown, and that is never seen.
class TAnnouncer : public QWidget {
    Q_OBJECT

public:
    explicit TAnnouncer(QWidget* parent);

    void Announce(const QString& text);
};
