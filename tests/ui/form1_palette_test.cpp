// The boards stay legible on any colour scheme: every text painted on a board
// (numbers, "XX", selected and current cells) stands out from its cell by at
// least 4.5 : 1 (WCAG AA), measured on the painted pixels.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QPalette>
#include <QStyle>
#include <QTest>

#include "fakeclock.h"
#include "form1.h"
#include "widgetticket.h"

namespace {

constexpr double RequiredContrast = 4.5;

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb rgb)
{
    return 0.2126 * Linear(qRed(rgb)) + 0.7152 * Linear(qGreen(rgb)) + 0.0722 * Linear(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a cell's text against the cell: the background is the
// colour most of the cell's inside shows, the text the pixel that differs
// from it most. The inside leaves out the grid lines and the focus frame.
double CellContrast(const QImage& image, QRect cell)
{
    const QRect inside = cell.adjusted(4, 4, -4, -4) & image.rect();
    std::map<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000U];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    double best = 1.0;
    for (const auto& [colour, count] : counts)
        best = std::max(best, Contrast(colour, background));
    return best;
}

struct TBoardContrast {
    double Lowest = 100.0;
    QString Where;
};

// The lowest text contrast over all 49 cells of a board, as painted now.
TBoardContrast BoardContrast(TStringGrid* grid)
{
    const QImage image = grid->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    TBoardContrast result;
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 7; ++col) {
            const QRect cell = grid->visualRect(grid->model()->index(row, col));
            const QRect scaled(QPoint(qRound(cell.left() * ratio), qRound(cell.top() * ratio)),
                               QPoint(qRound((cell.right() + 1) * ratio) - 1,
                                      qRound((cell.bottom() + 1) * ratio) - 1));
            const double contrast = CellContrast(image, scaled);
            if (contrast < result.Lowest) {
                result.Lowest = contrast;
                result.Where = QStringLiteral("%1 cell (%2, %3) \"%4\"")
                                   .arg(grid->objectName())
                                   .arg(col)
                                   .arg(row)
                                   .arg(grid->Cell(col, row));
            }
        }
    return result;
}

QPalette DarkPalette()
{
    // KDE's Breeze Dark, as its colour scheme file gives it.
    QPalette dark;
    const QColor window(49, 54, 59), view(35, 38, 41), text(239, 240, 241);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, view);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Highlight, QColor(61, 174, 233));
        dark.setColor(group, QPalette::HighlightedText, QColor(252, 252, 252));
    }
    return dark;
}

QPalette HighContrastPalette()
{
    // White on black, with a yellow selection, as high-contrast schemes draw it.
    QPalette contrast(Qt::white, Qt::black, Qt::white, Qt::darkGray, Qt::gray, Qt::white, Qt::white,
                      Qt::black, Qt::black);
    contrast.setColor(QPalette::Highlight, Qt::yellow);
    contrast.setColor(QPalette::HighlightedText, Qt::black);
    return contrast;
}

} // namespace

class TestForm1Palette : public QObject {
    Q_OBJECT

private:
    QPalette Original;

private slots:
    void initTestCase() { Original = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(Original); }

    void boardTextStandsOut_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("whileRunning");
        const QPalette light = QApplication::style()->standardPalette();
        QTest::newRow("light") << light << false;
        QTest::newRow("dark") << DarkPalette() << false;
        QTest::newRow("high contrast") << HighContrastPalette() << false;
        // A desktop switching schemes sends ApplicationPaletteChange to a running window.
        QTest::newRow("light to dark while running") << DarkPalette() << true;
        QTest::newRow("dark to high contrast while running") << HighContrastPalette() << true;
    }

    void boardTextStandsOut()
    {
        QFETCH(QPalette, palette);
        QFETCH(bool, whileRunning);
        if (!whileRunning)
            QApplication::setPalette(palette);
        else if (palette != DarkPalette())
            QApplication::setPalette(DarkPalette());

        lotto::testing::TSteppingClock::Now = 1'765'432'100'000'000'000;
        const lotto::testing::TProgramClock clock(&lotto::testing::TSteppingClock::Read);
        auto form = std::make_unique<TForm1>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->Button1->click();

        // Board 1 has the focus, a current cell and a selection over drawn and
        // undrawn cells (a drag selects cells); board 2 shows its plain draw.
        TStringGrid* grid = form->StringGrid1;
        grid->setFocus();
        grid->setCurrentCell(3, 2);
        const QModelIndex from = grid->model()->index(0, 0), to = grid->model()->index(6, 6);
        grid->selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::Select);
        grid->selectionModel()->select(grid->model()->index(2, 2), QItemSelectionModel::Deselect);
        QCOMPARE(lotto::testing::TicketFault(grid, form->ListBox1), std::string());
        QVERIFY(grid->selectionModel()->selectedIndexes().size() == 48);

        if (whileRunning) {
            QApplication::setPalette(palette);
            QCoreApplication::processEvents();
        }
        QCOMPARE(form->ListBox1->palette().color(QPalette::Base), palette.color(QPalette::Base));

        for (TStringGrid* board : {form->StringGrid1, form->StringGrid2}) {
            const TBoardContrast measured = BoardContrast(board);
            qInfo("%s: lowest text contrast %.2f : 1 at %s", QTest::currentDataTag(),
                  measured.Lowest, qPrintable(measured.Where));
            QVERIFY2(measured.Lowest >= RequiredContrast,
                     qPrintable(QStringLiteral("%1 : 1 at %2")
                                    .arg(measured.Lowest, 0, 'f', 2)
                                    .arg(measured.Where)));
        }
        // The unselected cell still shows the stored layout's aqua.
        const QImage image = grid->viewport()->grab().toImage();
        const QRect cell = grid->visualRect(grid->model()->index(2, 2));
        QCOMPARE(QColor(image.pixel(qRound((cell.left() + 2) * image.devicePixelRatio()),
                                    qRound((cell.top() + 2) * image.devicePixelRatio()))),
                 QColor(0, 255, 255));
    }
};

LOTTO_OFFSCREEN_TEST_MAIN(TestForm1Palette)

#include "form1_palette_test.moc"
