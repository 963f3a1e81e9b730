/*
 * Sends screen readers events that widgets do not send themselves. A view's focus handler calls in
 * here, and the current cell is reported from a zero timer, once control is back in the event
 * loop. Announcements go out as an event or by showing a hidden child widget, depending on the Qt
 * version. With no assistive client active, neither route sends anything.
 */
#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

void AnnounceCurrentItemOnFocus(QAbstractItemView* view)
{
    // The view's focus event goes out after its focusInEvent: send the item's after that.
    QTimer::singleShot(0, view, [view] {
        const QModelIndex current = view->currentIndex();
        // The focus may have moved on by the time the timer fires.
        if (!QAccessible::isActive() || !view->hasFocus() || !current.isValid())
            return;
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
        const QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
        const QAccessibleInterface* cell =
            cells ? cells->cellAt(current.row(), current.column()) : nullptr;
        if (!cell)
            return;
        QAccessibleEvent event(view, QAccessible::Focus);
        // The event names the cell by its child index in the table, not by row and column.
        event.setChild(table->indexOfChild(cell));
        QAccessible::updateAccessibility(&event);
    });
}

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
QAccessibleInterface* NotificationFactory(const QString& key, QObject* object)
{
    if (key == QLatin1String("TAnnouncer") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    // Null lets Qt ask the other factories.
    return nullptr;
}
#endif

} // namespace

TAnnouncer::TAnnouncer(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    static const bool installed = [] {
        QAccessible::installFactory(&NotificationFactory);
        return true;
    }();
    (void)installed;
#endif
}

void TAnnouncer::Announce(const QString& text)
{
    if (!QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(parentWidget(), text);
    QAccessible::updateAccessibility(&event);
#else
    // Shown afresh with the text as its name: the screen reader speaks it.
    hide();
    // Set while hidden, so the show that follows already carries the new text.
    setAccessibleName(text);
    show();
#endif
}
