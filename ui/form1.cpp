#include "form1.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QShowEvent>

#include "draw.h"
#include "form1_layout.h"

TForm1* Form1 = nullptr;

namespace {

// The window font: "MS Sans Serif" at 11 pixels where it exists, otherwise
// the system's sans-serif face at the same pixel size. Positions and sizes
// stay as stored either way: the layout scales with the screen, not the font.
QFont WindowFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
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
    return QStringLiteral("%1, drawn").arg(lotto::CellNumber(col, row));
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    setFont(WindowFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    move(StoredLayout::Form1.topLeft());
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    Button1->setFocus();
    StringGrid1->SetSpokenText(&SpokenCell);
    StringGrid2->SetSpokenText(&SpokenCell);
    Announcer = new TAnnouncer(this);
}

void TForm1::Button1Click()
{
    lotto::StartCommand(lotto::Generator(), *this, StringGrid1, ListBox1, StringGrid2, ListBox2);
    AnnounceDraws();
}

void TForm1::AnnounceDraws()
{
    if (!QAccessible::isActive())
        return; // no one to tell, and a press stays as fast as it was
    Announcer->Announce(QStringLiteral("Ticket 1: %1. Ticket 2: %2.")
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
    resize(StoredLayout::Form1.size() - frame);
}
