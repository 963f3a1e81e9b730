// What a screen reader is told: each board cell says its number and whether
// it was drawn (never "XX"), an empty board says nothing, the hidden headers
// say nothing, a press and a copy are announced without moving the focus, and
// tabbing into a board or a list lands on a cell or an item. Runs on a real X display
// with the accessibility bus on (tests/e2e/session.sh).
#include <algorithm>
#include <memory>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "accessibilityevents.h"
#include "fakeclock.h"
#include "form1.h"
#include "widgetticket.h"

using lotto::testing::Announced;
using lotto::testing::Cell;
using lotto::testing::PostedWorkDone;
using lotto::testing::Record;
using lotto::testing::Recorded;
using lotto::testing::TRecorded;

class TestForm1Accessibility : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> Form;
    QAccessible::UpdateHandler Previous = nullptr;

    void Press()
    {
        lotto::testing::TSteppingClock::Now = 1'765'432'100'000'000'000;
        const lotto::testing::TProgramClock clock(&lotto::testing::TSteppingClock::Read);
        Form->Button1->click();
    }

private slots:
    void init()
    {
        Recorded.clear();
        // Active once the accessibility bus has said a screen reader listens.
        QTRY_VERIFY(QAccessible::isActive());
        Previous = QAccessible::installUpdateHandler(&Record);
        Form = std::make_unique<TForm1>();
        Form->show();
        Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    }

    void cleanup()
    {
        Form.reset();
        QAccessible::installUpdateHandler(Previous);
    }

    void emptyBoardSaysNothing()
    {
        // Before the first press a board shows nothing, and says nothing: a
        // screen reader calls each cell blank, as the eye sees it.
        for (TStringGrid* board : {Form->StringGrid1, Form->StringGrid2})
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 7; ++col) {
                    QAccessibleInterface* cell = Cell(board, col, row);
                    QVERIFY(cell);
                    QCOMPARE(cell->text(QAccessible::Name), QString());
                    QCOMPARE(cell->text(QAccessible::Description), QString());
                }
    }

    void cellsSayTheirNumberAndWhetherDrawn()
    {
        Press();
        for (const auto& [board, list] : {std::pair{Form->StringGrid1, Form->ListBox1},
                                          std::pair{Form->StringGrid2, Form->ListBox2}}) {
            const QStringList drawn = list->Texts();
            int drawnCells = 0;
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 7; ++col) {
                    const QString number = QString::number(7 * row + col + 1);
                    const bool isDrawn = drawn.contains(number);
                    // What the eye sees stays as it was; what is spoken names the number.
                    QCOMPARE(board->Cell(col, row), isDrawn ? QStringLiteral("XX") : number);
                    QCOMPARE(Cell(board, col, row)->text(QAccessible::Name),
                             isDrawn ? number + QStringLiteral(", drawn") : number);
                    drawnCells += isDrawn ? 1 : 0;
                }
            QCOMPARE(drawnCells, 7);
        }
        // A second press renames the cells whose marks moved.
        const QStringList before = Form->ListBox1->Texts();
        Form->Button1->click();
        for (int n = 1; n <= 49; ++n) {
            const QString name =
                Cell(Form->StringGrid1, (n - 1) % 7, (n - 1) / 7)->text(QAccessible::Name);
            QCOMPARE(name.endsWith(QStringLiteral(", drawn")),
                     Form->ListBox1->Texts().contains(QString::number(n)));
        }
        QVERIFY(Form->ListBox1->Texts() != before);
    }

    void hiddenHeadersSayNothing()
    {
        // The header cells among the board's children (the cache owns them;
        // a cell's own header list would hand out new ones to the caller).
        Press();
        for (TStringGrid* board : {Form->StringGrid1, Form->StringGrid2}) {
            QAccessibleInterface* table = QAccessible::queryAccessibleInterface(board);
            int headers = 0;
            for (int i = 0; i < table->childCount(); ++i) {
                QAccessibleInterface* child = table->child(i);
                if (child && (child->role() == QAccessible::ColumnHeader ||
                              child->role() == QAccessible::RowHeader)) {
                    QCOMPARE(child->text(QAccessible::Name), QString());
                    ++headers;
                }
            }
            QCOMPARE(headers, 14);
        }
    }

    void pressIsAnnouncedWithoutMovingTheFocus()
    {
        QCOMPARE(QApplication::focusWidget(), Form->Button1);
        QTest::keyClick(Form->windowHandle(), Qt::Key_Space);
        const QString expected = QStringLiteral("Ticket 1: %1. Ticket 2: %2.")
                                     .arg(Form->ListBox1->Texts().join(QStringLiteral(", ")),
                                          Form->ListBox2->Texts().join(QStringLiteral(", ")));
        QCOMPARE(Announced(), QStringList{expected});
        QCOMPARE(QApplication::focusWidget(), Form->Button1);
        // Nothing new on screen: whatever carries the message takes no room.
        for (QWidget* child : Form->findChildren<QWidget*>())
            if (child->isVisible() && child->parentWidget() == Form.get() &&
                !Form->Button1->geometry().contains(child->geometry()))
                QVERIFY2(child->objectName().startsWith(QStringLiteral("StringGrid")) ||
                             child->objectName().startsWith(QStringLiteral("ListBox")) ||
                             child->size().isEmpty(),
                         qPrintable(child->objectName()));

        // Each press is announced afresh.
        QTest::keyClick(Form->windowHandle(), Qt::Key_Space);
        QCOMPARE(Announced().size(), 2);
    }

    void copyIsAnnouncedWithoutMovingTheFocus_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("said");
        QTest::newRow("board 1") << "StringGrid1"
                                 << "Ticket 1 copied.";
        QTest::newRow("list 1") << "ListBox1"
                                << "Ticket 1 copied.";
        QTest::newRow("board 2") << "StringGrid2"
                                 << "Ticket 2 copied.";
        QTest::newRow("list 2") << "ListBox2"
                                << "Ticket 2 copied.";
        QTest::newRow("Start") << "Button1"
                               << "Both tickets copied.";
    }

    void copyIsAnnouncedWithoutMovingTheFocus()
    {
        QFETCH(QString, control);
        QFETCH(QString, said);
        QWidget* focused = Form->findChild<QWidget*>(control);
        focused->setFocus();
        QTest::keySequence(Form->windowHandle(), QKeySequence::Copy);
        QCOMPARE(Announced(), QStringList()); // nothing drawn, nothing copied
        Press();
        focused->setFocus();
        Recorded.clear();
        QTest::keySequence(Form->windowHandle(), QKeySequence::Copy);
        QCOMPARE(Announced(), QStringList{said});
        QCOMPARE(QApplication::focusWidget(), focused);
    }

    void tabLandsOnACellOrAnItem_data()
    {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("control");
        QTest::newRow("board 1") << 1 << "StringGrid1";
        QTest::newRow("list 1") << 2 << "ListBox1";
        QTest::newRow("board 2") << 3 << "StringGrid2";
        QTest::newRow("list 2") << 4 << "ListBox2";
    }

    void tabLandsOnACellOrAnItem()
    {
        QFETCH(int, tabs);
        QFETCH(QString, control);
        Press();
        for (int i = 1; i < tabs; ++i)
            QTest::keyClick(Form->windowHandle(), Qt::Key_Tab);
        Recorded.clear();
        QTest::keyClick(Form->windowHandle(), Qt::Key_Tab);
        QWidget* view = Form->findChild<QWidget*>(control);
        QCOMPARE(QApplication::focusWidget(), view);
        QVERIFY(PostedWorkDone()); // the item's focus follows the view's own
        // The screen reader hears of the view's focus, and last of its first cell or item.
        std::vector<int> focusChildren;
        for (const TRecorded& event : Recorded)
            if (event.Type == QAccessible::Focus && event.Object == view)
                focusChildren.push_back(event.Child);
        // The view's own focus (child -1) goes out after it has chosen its
        // current item; the item must be told of after that, or it goes unheard.
        const auto viewFocus = std::find(focusChildren.rbegin(), focusChildren.rend(), -1);
        QVERIFY(viewFocus != focusChildren.rend());
        QVERIFY2(viewFocus != focusChildren.rbegin(), "nothing was focused after the view itself");
        const TRecorded* lastFocus = nullptr;
        for (const TRecorded& event : Recorded)
            if (event.Type == QAccessible::Focus)
                lastFocus = &event;
        QCOMPARE(lastFocus->Object, view);
        QAccessibleInterface* focused =
            QAccessible::queryAccessibleInterface(view)->child(lastFocus->Child);
        QVERIFY(focused);
        const QString expected = control.startsWith(QStringLiteral("ListBox"))
                                     ? qobject_cast<TListBox*>(view)->Texts().first()
                                     : Cell(view, 0, 0)->text(QAccessible::Name);
        QCOMPARE(focused->text(QAccessible::Name), expected);
    }

    // Tabbing on through a list before its item was told: once the focus is
    // on Start, the screen reader hears nothing more of the list left behind.
    void focusPassingThroughAListEndsOnStart()
    {
        Press();
        for (int i = 0; i < 3; ++i) // to board 2
            QTest::keyClick(Form->windowHandle(), Qt::Key_Tab);
        QVERIFY(PostedWorkDone());
        // As fast as the event loop's first turn: a key press lets it turn.
        Form->ListBox2->setFocus(Qt::TabFocusReason);
        Form->Button1->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), Form->Button1);
        Recorded.clear();
        QVERIFY(PostedWorkDone());
        for (const TRecorded& event : Recorded)
            QVERIFY2(event.Type != QAccessible::Focus || event.Object != Form->ListBox2,
                     "the list left behind was said to have the focus");
    }
};

LOTTO_X11_TEST_MAIN(TestForm1Accessibility)

#include "form1_accessibility_test.moc"
