#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>

#include "contextmenu.h"
#include "fakeclock.h"
#include "form1.h"
#include "storedlayout.h"
#include "widgetticket.h"

using lotto::testing::BoardTexts;

namespace {

using lotto::testing::PinnedClockValue;
using lotto::testing::PinnedPress;
using lotto::testing::PinnedTexts;
// What a press at that clock reading draws.
const QString Ticket1 = PinnedTexts(PinnedPress.Ticket1).join(QLatin1Char(' '));
const QString Ticket2 = PinnedTexts(PinnedPress.Ticket2).join(QLatin1Char(' '));

QStringList Messages;
void RecordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    // Wine lacks a call that Qt makes for every window on a per-monitor DPI
    // desktop, and Qt says so; Windows itself has it.
    if (message.startsWith(u"EnableNonClientDpiScaling() failed") &&
        message.endsWith(u"(Call not implemented.)"))
        return;
    Messages << message;
}

// Whether a face has serifs: its capital I, drawn large, is clearly wider at
// its foot than at its middle, as a serif face's is and a sans-serif one's not.
bool HasSerifs(const QString& family)
{
    QFont font(family);
    font.setPixelSize(64);
    QImage image(96, 96, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("I"));
    }
    std::vector<int> inked; // ink width of each row that has ink
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        const auto width = std::count_if(row, row + image.width(), [](uchar v) { return v < 128; });
        if (width > 0)
            inked.push_back(static_cast<int>(width));
    }
    if (inked.size() < 3)
        return false;
    const int middle = inked[inked.size() / 2];
    const int foot = *std::max_element(inked.end() - 3, inked.end());
    return 2 * foot > 3 * middle;
}

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> Form;

    QWidget* Control(const QString& name) const { return Form->findChild<QWidget*>(name); }

    void ShowAndActivate()
    {
        Form->show();
        Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    }

    void ExpectTwoConsistentTickets()
    {
        using lotto::testing::TicketFault;
        QCOMPARE(TicketFault(Form->StringGrid1, Form->ListBox1), "");
        QCOMPARE(TicketFault(Form->StringGrid2, Form->ListBox2), "");
    }

    // Rows of each board and list, with the ticket it stands for on the fixed clock.
    static void AddTicketControls()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("copied");
        QTest::newRow("board 1") << "StringGrid1" << Ticket1;
        QTest::newRow("list 1") << "ListBox1" << Ticket1;
        QTest::newRow("board 2") << "StringGrid2" << Ticket2;
        QTest::newRow("list 2") << "ListBox2" << Ticket2;
    }

private slots:
    void init() { Form = std::make_unique<TForm1>(); }
    void cleanup() { Form.reset(); }

    void windowMatchesStoredLayout()
    {
        ShowAndActivate();
        QCOMPARE(Form->windowTitle(), QStringLiteral("vemra 3  ;  Lotto"));
        QCOMPARE(Form->objectName(), QStringLiteral("Form1"));
        // Windows places a window in whole device pixels: at a fractional
        // scale the position may round by one logical pixel, and only there.
        const QPoint offset = Form->pos() - QPoint(376, 235);
        const double scale = Form->devicePixelRatioF();
        QVERIFY2(offset.isNull() || (scale != std::floor(scale) && std::abs(offset.x()) <= 1 &&
                                     std::abs(offset.y()) <= 1),
                 qPrintable(QStringLiteral("placed %1 pixels off").arg(offset.manhattanLength())));
        QCOMPARE(Form->frameGeometry().size(), QSize(696, 384));
        // The whole layout scales with the screen (run at several scales by ctest).
        QCOMPARE(Form->devicePixelRatioF(),
                 qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
        QCOMPARE(Form->backgroundRole(), QPalette::Button);
        QVERIFY(Form->autoFillBackground());
        QCOMPARE(Form->font().pixelSize(), 11);
        // "MS Sans Serif" where it is installed, otherwise a face that is.
        const QString stored = QStringLiteral("MS Sans Serif");
        if (QFontInfo(QFont(stored)).family() == stored)
            QCOMPARE(Form->font().family(), stored);
        QCOMPARE(QFontInfo(Form->font()).family(), Form->font().family());
        QCOMPARE(Form->font().styleHint(), QFont::SansSerif);
        QCOMPARE(Form->Button1->font(), Form->font());
        QCOMPARE(Form->Button1->text(), QStringLiteral("Start"));
    }

    void controlGeometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("StringGrid1") << "StringGrid1" << QRect(40, 32, 273, 233);
        QTest::newRow("Button1") << "Button1" << QRect(296, 296, 100, 30);
        QTest::newRow("ListBox1") << "ListBox1" << QRect(48, 296, 201, 33);
        QTest::newRow("StringGrid2") << "StringGrid2" << QRect(384, 32, 273, 233);
        QTest::newRow("ListBox2") << "ListBox2" << QRect(440, 296, 201, 33);
    }

    void controlGeometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QWidget* control = Control(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        // What the benchmarks' baselines read from the same layout.
        QCOMPARE(StoredLayout::Geometry(name), geometry);

        // Enlarging the window adds space right and below; nothing moves.
        ShowAndActivate();
        Form->resize(Form->size() + QSize(300, 200));
        QCoreApplication::processEvents();
        QCOMPARE(control->geometry(), geometry);
    }

    void gridSettings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("StringGrid1") << "StringGrid1";
        QTest::newRow("StringGrid2") << "StringGrid2";
    }

    void gridSettings()
    {
        QFETCH(QString, name);
        auto* grid = qobject_cast<TStringGrid*>(Control(name));
        QVERIFY(grid);
        ShowAndActivate();
        QCOMPARE(grid->columnCount(), 7);
        QCOMPARE(grid->rowCount(), 7);
        QVERIFY(!grid->horizontalHeader()->isVisible());
        QVERIFY(!grid->verticalHeader()->isVisible());
        QCOMPARE(grid->DefaultColWidth(), 35);
        QCOMPARE(grid->DefaultRowHeight(), 30);
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(grid->columnWidth(i), 36); // 35 pixels, then a one-pixel grid line
            QCOMPARE(grid->rowHeight(i), 31);
        }
        QVERIFY(grid->showGrid());
        QCOMPARE(grid->palette().color(QPalette::Base), QColor(0, 255, 255));
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(grid->selectionMode() != QAbstractItemView::NoSelection);
        QVERIFY(!grid->tabKeyNavigation());
        QVERIFY(grid->itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject);
        // All 49 cells in view, no scroll bars.
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
        QVERIFY(!grid->verticalScrollBar()->isVisible());
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 7; ++col)
                QVERIFY(grid->viewport()->rect().contains(
                    grid->visualRect(grid->model()->index(row, col))));

        // The stored sizes hold whatever the font: a large one does not stretch the cells.
        QFont large = grid->font();
        large.setPixelSize(48);
        grid->setFont(large);
        QCoreApplication::processEvents();
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(grid->columnWidth(i), 36); // 35 pixels, then a one-pixel grid line
            QCOMPARE(grid->rowHeight(i), 31);
        }
    }

    // A list's settings take effect whenever they are set, on a list in view too.
    void listBoxFollowsItsSettings()
    {
        // A child, placed as the stored layout places one: the window's own
        // sizing never resizes it again.
        QWidget window;
        auto* list = new TListBox(&window);
        list->setGeometry(0, 0, 201, 36); // room for one row of 26 pixels
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const char* text : {"3", "11", "17", "24"})
            list->Add(text);
        const auto itemAt = [list](int i) { return list->visualItemRect(list->item(i)).topLeft(); };
        // No columns: the items stack, each as high as ItemHeight. The list
        // lays its items out in a later turn of the event loop.
        list->setItemHeight(26);
        QTRY_COMPARE(itemAt(3).y() - itemAt(0).y(), 3 * 26);
        QCOMPARE(itemAt(3).x(), itemAt(0).x());
        // Four columns: one item in each, a quarter of the box apart.
        list->setColumns(4);
        const int quarter = list->viewport()->width() / 4;
        for (int i = 1; i < 4; ++i)
            QTRY_COMPARE(itemAt(i), itemAt(0) + QPoint(i * quarter, 0));
    }

    // A desktop with a large font (a low-vision setting) keeps the stored
    // cell sizes: the boards' hidden headers must not size their sections by it.
    void largeDesktopFontKeepsTheCells()
    {
        const QFont desktop = QApplication::font();
        QFont large = desktop;
        large.setPixelSize(48);
        QApplication::setFont(large);
        Form = std::make_unique<TForm1>();
        QApplication::setFont(desktop);
        ShowAndActivate();
        for (const TStringGrid* grid : {Form->StringGrid1, Form->StringGrid2})
            for (int i = 0; i < 7; ++i) {
                QCOMPARE(grid->columnWidth(i), 36);
                QCOMPARE(grid->rowHeight(i), 31);
            }
    }

    void listSettings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("ListBox1") << "ListBox1";
        QTest::newRow("ListBox2") << "ListBox2";
    }

    void listSettings()
    {
        QFETCH(QString, name);
        auto* list = qobject_cast<TListBox*>(Control(name));
        QVERIFY(list);
        ShowAndActivate();
        QCOMPARE(list->Columns(), 8);
        QCOMPARE(list->ItemHeight(), 16);
        QCOMPARE(list->gridSize().height(), 16);
        QCOMPARE(list->gridSize().width(), list->viewport()->width() / 8);
        QVERIFY(!list->isSortingEnabled());

        // Seven numbers run across the box, one per column, all in view.
        for (const char* text : {"49", "3", "30", "17", "11", "41", "24"})
            list->Add(text);
        QCoreApplication::processEvents();
        QCOMPARE(list->Texts(), QStringList({"49", "3", "30", "17", "11", "41", "24"}));
        int previousLeft = -1;
        for (int i = 0; i < list->count(); ++i) {
            const QRect rect = list->visualItemRect(list->item(i));
            QVERIFY2(list->viewport()->rect().contains(rect), qPrintable(QString::number(i)));
            QVERIFY(rect.left() > previousLeft);
            QCOMPARE(rect.top(), list->visualItemRect(list->item(0)).top());
            previousLeft = rect.left();
        }
        QVERIFY(!list->horizontalScrollBar()->isVisible());
    }

    void missingFontFallsBackQuietly()
    {
        // "MS Sans Serif" is rarely installed on Linux: the window must start
        // without a word and draw with a sans-serif face at the same size.
        Form.reset();
        Messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(RecordMessage);
        Form = std::make_unique<TForm1>();
        Form->show();
        const bool exposed = QTest::qWaitForWindowExposed(Form.get());
        Form->Button1->click();
        Form->grab();
        qInstallMessageHandler(previous);
        QVERIFY(exposed);
        QVERIFY2(Messages.isEmpty(), qPrintable(Messages.join('\n')));
        const QFontInfo used(Form->Button1->font());
        QVERIFY(!used.family().isEmpty());
        QVERIFY2(!HasSerifs(used.family()), qPrintable(used.family() + " is a serif face"));
        QCOMPARE(used.pixelSize(), 11);
        QCOMPARE(Form->frameGeometry().size(), QSize(696, 384));
    }

    void startTextFitsItsButton()
    {
        ShowAndActivate();
        const QFontMetrics metrics(Form->Button1->font());
        QVERIFY(metrics.horizontalAdvance(Form->Button1->text()) < Form->Button1->width() - 8);
        QVERIFY(metrics.height() < Form->Button1->height());
        QVERIFY(QFontMetrics(Form->ListBox1->font()).height() <= 16);
    }

    void tabOrderStartsAtStart()
    {
        ShowAndActivate();
        QCOMPARE(QApplication::focusWidget(), Form->Button1);
        const QList<QWidget*> expected = {Form->StringGrid1, Form->ListBox1, Form->StringGrid2,
                                          Form->ListBox2, Form->Button1};
        for (QWidget* next : expected) {
            QTest::keyClick(Form->windowHandle(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // A display without a window manager never activates the window, and Qt's
    // offscreen platform always does: Start must hold the window's focus
    // before anything activates it, so that Space reaches it on either.
    void startHoldsTheFocusBeforeActivation()
    {
        QCOMPARE(Form->focusWidget(), Form->Button1);
        const lotto::testing::TProgramClock clock([] { return PinnedClockValue; });
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        QTest::keyClick(Form->windowHandle(), Qt::Key_Space);
        QCOMPARE(Form->ListBox1->Texts().join(QLatin1Char(' ')), Ticket1);
        QCOMPARE(Form->ListBox2->Texts().join(QLatin1Char(' ')), Ticket2);
    }

    void startShowsTheFiveControlsAlone()
    {
        ShowAndActivate();
        QStringList shown;
        for (const QWidget* child : Form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                shown << child->objectName();
        shown.sort();
        QCOMPARE(shown,
                 QStringList({"Button1", "ListBox1", "ListBox2", "StringGrid1", "StringGrid2"}));
    }

    void boardsAndListsStartEmpty()
    {
        for (const TStringGrid* grid : {Form->StringGrid1, Form->StringGrid2})
            for (const std::string& text : BoardTexts(grid))
                QVERIFY(text.empty());
        QCOMPARE(Form->ListBox1->count(), 0);
        QCOMPARE(Form->ListBox2->count(), 0);
    }

    void pressDrawsBothTickets_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse") << "mouse";
        QTest::newRow("space") << "space";
        QTest::newRow("return") << "return";
        QTest::newRow("enter") << "enter";
    }

    void pressDrawsBothTickets()
    {
        QFETCH(QString, how);
        ShowAndActivate();
        QSignalSpy clicks(Form->Button1, &QPushButton::clicked);
        if (how == "mouse")
            QTest::mouseClick(Form->Button1, Qt::LeftButton);
        else {
            QCOMPARE(QApplication::focusWidget(), Form->Button1);
            const Qt::Key key = how == "space"    ? Qt::Key_Space
                                : how == "return" ? Qt::Key_Return
                                                  : Qt::Key_Enter;
            QTest::keyClick(Form->windowHandle(), key);
        }
        QCOMPARE(clicks.count(), 1);
        ExpectTwoConsistentTickets();
    }

    void pressOnAFixedClockGivesThePinnedDraws()
    {
        // The draws the draw library's tests pin for this clock value: one
        // reseed per press, ticket 1 first, ticket 2 continuing its sequence.
        const lotto::testing::TProgramClock clock([] { return PinnedClockValue; });
        Form->Button1->click();
        QCOMPARE(Form->ListBox1->Texts(), PinnedTexts(PinnedPress.Ticket1));
        QCOMPARE(Form->ListBox2->Texts(), PinnedTexts(PinnedPress.Ticket2));
        ExpectTwoConsistentTickets();
    }

    void manyPressesNeverAccumulate()
    {
        // Each press reads the clock a microsecond later, so each draws afresh.
        ShowAndActivate();
        lotto::testing::TSteppingClock::Now = PinnedClockValue;
        const lotto::testing::TProgramClock clock(&lotto::testing::TSteppingClock::Read);
        QStringList previous;
        int changed = 0;
        for (int press = 0; press < 200; ++press) {
            Form->Button1->click();
            ExpectTwoConsistentTickets();
            changed += Form->ListBox1->Texts() != previous ? 1 : 0;
            previous = Form->ListBox1->Texts();
        }
        QVERIFY2(changed > 190, "presses kept showing the same draw");
    }

    // Ctrl+C copies what the focused control stands for: a board or a list its
    // ticket, Start both tickets, one line each, ticket 1 first.
    void copyKeyCopiesTheFocusedControlsTickets_data()
    {
        AddTicketControls();
        QTest::newRow("Start") << "Button1" << Ticket1 + "\n" + Ticket2;
    }

    void copyKeyCopiesTheFocusedControlsTickets()
    {
        QFETCH(QString, control);
        QFETCH(QString, copied);
        ShowAndActivate();
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QString held = QStringLiteral("held before the first press");
        clipboard->setText(held);
        Control(control)->setFocus();

        // Before the first press there is nothing to copy: the clipboard keeps its text.
        QTest::keySequence(Form->windowHandle(), QKeySequence::Copy);
        QCOMPARE(clipboard->text(), held);

        const lotto::testing::TProgramClock clock([] { return PinnedClockValue; });
        Form->Button1->click();
        Control(control)->setFocus();
        QTest::keySequence(Form->windowHandle(), QKeySequence::Copy);
        QCOMPARE(clipboard->text(), copied);
        QCOMPARE(QApplication::focusWidget(), Control(control));
    }

    // A right-click on a board or a list offers one entry, Copy, which copies
    // that ticket; before the first press it is there but off. Start has none.
    void contextMenuCopiesItsTicket_data() { AddTicketControls(); }

    void contextMenuCopiesItsTicket()
    {
        using lotto::testing::ContextMenuOf;
        QFETCH(QString, control);
        QFETCH(QString, copied);
        ShowAndActivate();
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("held"));
        QCOMPARE(ContextMenuOf(Control(control), true), QStringList{"&Copy (off)"});
        QCOMPARE(clipboard->text(), QStringLiteral("held"));

        const lotto::testing::TProgramClock clock([] { return PinnedClockValue; });
        Form->Button1->click();
        QCOMPARE(ContextMenuOf(Control(control), true), QStringList{"&Copy"});
        QCOMPARE(clipboard->text(), copied);
        QCOMPARE(ContextMenuOf(Form->Button1, false), QStringList());
    }
};

LOTTO_OFFSCREEN_TEST_MAIN(TestForm1)

#include "form1_test.moc"
