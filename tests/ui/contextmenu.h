#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace lotto::testing {

// Right-clicks the middle of a control, as a user does, and returns the
// entries of the context menu that opens: each entry's text, with " (off)"
// after a disabled one. With choose, the first entry is then clicked if it
// is on; otherwise the menu is closed.
inline QStringList ContextMenuOf(QWidget* control, bool choose)
{
    QStringList entries;
    // The menu opens inside the click, in a loop of its own: look for it from there.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&entries, &poll, choose] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll.stop();
        for (const QAction* action : menu->actions())
            entries << action->text() +
                           (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
        if (choose && !menu->actions().isEmpty() && menu->actions().first()->isEnabled())
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(menu->actions().first()).center());
        else
            menu->close();
    });
    poll.start();
    QWidget* window = control->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      control->mapTo(window, control->rect().center()));
    QTest::qWait(50); // a menu would have opened by now
    return entries;
}

} // namespace lotto::testing
