#include "form1.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMoveEvent>
#include <QShowEvent>

#include "draw.h"
#include "storedlayout.h"
#include "ui_form1.h"

TForm1* Form1 = nullptr;

namespace {

// The window font: "MS Sans Serif" at 11 pixels where it exists, otherwise
// the first sans-serif face installed of the system's own and a few common
// ones, at the same pixel size. Asked for a missing face, Windows (and Wine)
// would put any face in its place, a serif one too. Positions and sizes stay
// as stored either way: the layout scales with the screen, not the font.
QFont WindowFont()
{
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QStringList faces{QStringLiteral("MS Sans Serif"),   system.family(),
                            QStringLiteral("Segoe UI"),        QStringLiteral("Tahoma"),
                            QStringLiteral("Arial"),           QStringLiteral("DejaVu Sans"),
                            QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans")};
    // Windows lists the names of its substitutes too: a face counts where the
    // name resolves to itself.
    const auto installed = std::ranges::find_if(faces, [](const QString& face) {
        return QFontDatabase::hasFamily(face) && QFontInfo(QFont(face)).family() == face;
    });
    QFont font = installed != faces.end() ? QFont(*installed) : system;
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

// What a screen reader says for a board cell: its number, and whether it was
// drawn; never the mark itself, which speech reads as a Roman twenty.
QString SpokenCell(int col, int row, const QString& text)
{
    if (text != QLatin1StringView(lotto::Mark.data(), static_cast<qsizetype>(lotto::Mark.size())))
        return text;
    //: Spoken for a board cell whose number was drawn; %1 is the number.
    return TForm1::tr("%1, drawn").arg(lotto::CellNumber(col, row));
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), StoredGeometry(StoredLayout::Geometry(u"Form1"))
{
    Ui::TForm1 layout;
    layout.setupUi(this);
    StringGrid1 = layout.StringGrid1;
    Button1 = layout.Button1;
    ListBox1 = layout.ListBox1;
    StringGrid2 = layout.StringGrid2;
    ListBox2 = layout.ListBox2;
    setFont(WindowFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    move(StoredGeometry.topLeft());
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    // Start holds the window's focus from the start: the tab order gives it only
    // once the window is activated, which a display without a window manager never does.
    Button1->setFocus();
    StringGrid1->SetSpokenText(&SpokenCell);
    StringGrid2->SetSpokenText(&SpokenCell);
    Announcer = new TAnnouncer(this);
    // Ctrl+C on a board or a list copies its ticket, as does the one entry of
    // its context menu; Ctrl+C on Start copies both, and Start has no menu.
    const QList<QWidget*> ticket1{StringGrid1, ListBox1};
    const QList<QWidget*> ticket2{StringGrid2, ListBox2};
    for (QWidget* control : ticket1 + ticket2)
        AddContextMenu(control);
    AddCopy(ticket1, {ListBox1},
            //: Spoken after Ctrl+C has copied a ticket's numbers.
            tr("Ticket 1 copied."));
    AddCopy(ticket2, {ListBox2},
            //: Spoken after Ctrl+C has copied a ticket's numbers.
            tr("Ticket 2 copied."));
    AddCopy({Button1}, {ListBox1, ListBox2},
            //: Spoken after Ctrl+C on Start has copied both tickets' numbers.
            tr("Both tickets copied."));
}

void TForm1::AddContextMenu(QWidget* control)
{
    // The menu of the control's actions opens and returns at once, with no
    // event loop of its own.
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this, [control](const QPoint& pos) {
        const auto* area = qobject_cast<QAbstractScrollArea*>(control);
        const QPoint at =
            area != nullptr ? area->viewport()->mapToGlobal(pos) : control->mapToGlobal(pos);
        auto* menu = new QMenu(control);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addActions(control->actions());
        menu->popup(at);
    });
}

void TForm1::AddCopy(const QList<QWidget*>& controls, const QList<const TListBox*>& tickets,
                     const QString& copied)
{
    //: The context menu entry of a board or a list: copies that ticket's numbers.
    auto* copy = new QAction(tr("&Copy"), this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    copy->setEnabled(false); // before the first press the clipboard keeps what it holds
    connect(copy, &QAction::triggered, this, [this, tickets, copied] {
        QStringList lines;
        for (const TListBox* list : tickets)
            lines << list->Texts().join(QLatin1Char(' '));
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
        Announcer->Announce(copied);
    });
    for (QWidget* control : controls) {
        control->addAction(copy);
        control->installEventFilter(this);
    }
    CopyActions << copy;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Shortcuts fire only in the active window, which a display without a
    // window manager never makes this one: there Ctrl+C reaches the focused
    // control as a key press, and copies as the shortcut would. Before the
    // first press it copies nothing, as the shortcut does.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        for (QAction* action : static_cast<QWidget*>(watched)->actions()) {
            if (CopyActions.contains(action)) {
                if (action->isEnabled())
                    action->trigger();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::Button1Click()
{
    lotto::StartCommand(lotto::Generator(), *this, StringGrid1, ListBox1, StringGrid2, ListBox2);
    for (QAction* copy : CopyActions)
        copy->setEnabled(true);
    AnnounceDraws();
}

void TForm1::AnnounceDraws()
{
    if (!QAccessible::isActive())
        return; // no one to tell, and a press stays as fast as it was
    //: Spoken after each press; %1 and %2 are each ticket's numbers, such as "3, 17, 49".
    Announcer->Announce(tr("Ticket 1: %1. Ticket 2: %2.")
                            .arg(ListBox1->Texts().join(QStringLiteral(", ")),
                                 ListBox2->Texts().join(QStringLiteral(", "))));
}

void TForm1::FillGrid(TStringGrid* Grid) { lotto::FillGrid(*Grid); }

void TForm1::DrawNumbers(TListBox* List) { lotto::DrawNumbers(*List, lotto::Generator()); }

void TForm1::MarkGrid(TStringGrid* Grid) { lotto::MarkGrid(*Grid); }

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FitOuterSize();
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    FitOuterSize();
}

void TForm1::FitOuterSize()
{
    // On Wayland the compositor owns the frame and the window's place.
    if (OuterSizeFitted || !isWindow() || QGuiApplication::platformName().startsWith("wayland"))
        return;
    // A frame may be a title bar alone, with no border on either side.
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isNull())
        return; // no frame yet, or no window manager to draw one
    OuterSizeFitted = true;
    resize(StoredGeometry.size() - frame);
}
