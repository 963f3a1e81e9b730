#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace lotto::testing {

// Right-clicks the middle of a control, as a user does, and returns the
// entries of the context menu that opens: each entry's text, with " (off)"
// after a disabled one. With choose, the first entry is then clicked if it
// is on; otherwise the menu is closed. Where no menu opens, the list is empty.
inline QStringList ContextMenuOf(QWidget* control, bool choose)
{
    // The click has been handled once the control's context-menu request has
    // gone through: a menu that opens for it is open by then.
    struct TRequestSeen : QObject {
        bool Seen = false;
        bool eventFilter(QObject* /*watched*/, QEvent* event) override
        {
            Seen = Seen || event->type() == QEvent::ContextMenu;
            return false;
        }
    } request;
    control->installEventFilter(&request);
    QWidget* window = control->window();
    const QPoint centre = control->mapTo(window, control->rect().center());
    // The pointer comes to the control from elsewhere, as a user's does: Qt
    // 6.11 takes no second right-click where its last menu opened until the
    // pointer has moved, and a test's clicks jump without moving it.
    QTest::mouseMove(window->windowHandle(), control->mapTo(window, control->rect().topLeft()));
    QTest::mouseMove(window->windowHandle(), centre);
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, centre);
    const auto openMenu = [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr && menu->isVisible() ? menu : nullptr;
    };
    const bool handled = QTest::qWaitFor([&] { return openMenu() != nullptr || request.Seen; });
    control->removeEventFilter(&request);
    if (!handled) // an entry no menu has: the caller's comparison fails and says why
        return {QStringLiteral("(the right-click never reached the control)")};
    QMenu* menu = openMenu();
    if (menu == nullptr)
        return {};
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
    if (choose && !menu->actions().isEmpty() && menu->actions().first()->isEnabled())
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions().first()).center());
    else
        menu->close();
    return entries;
}

} // namespace lotto::testing
