#pragma once

#include <vector>

#include <QAccessible>
#include <QMetaObject>
#include <QStringList>
#include <QTest>

namespace lotto::testing {

// What Qt told the platform's accessibility bridge, recorded in place of it.
struct TRecorded {
    QAccessible::Event Type;
    QObject* Object;
    int Child;
    QString Text; // an announcement's message, or the name of what was shown
};

inline std::vector<TRecorded> Recorded;

inline void Record(QAccessibleEvent* event)
{
    QString text;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        text = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
    if (event->type() == QAccessible::ObjectShow)
        if (QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(event->object()))
            if (shown->role() == QAccessible::Notification)
                text = shown->text(QAccessible::Name);
    Recorded.push_back({event->type(), event->object(), event->child(), text});
}

// What a screen reader was given to speak, by announcement or notification.
inline QStringList Announced()
{
    QStringList texts;
    for (const TRecorded& event : Recorded)
        if (!event.Text.isEmpty())
            texts << event.Text;
    return texts;
}

// Waits, within QTest's usual bound, until everything posted to the event
// loop before the call has run, a zero timer's work included: what a focus
// change left to do is done, and what it would tell has been told.
inline bool PostedWorkDone()
{
    QObject marker; // a marker never reached goes with it
    bool reached = false;
    const auto reach = [&reached] { reached = true; };
    QMetaObject::invokeMethod(&marker, reach, Qt::QueuedConnection);
    return QTest::qWaitFor([&reached] { return reached; });
}

inline QAccessibleInterface* Cell(QWidget* board, int col, int row)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(board);
    return table->tableInterface()->cellAt(row, col);
}

} // namespace lotto::testing
