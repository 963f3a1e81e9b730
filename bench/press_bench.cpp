// A press on the real window against the plainest Qt writes of the same texts
// into the same widgets, each followed by the repaint the user waits for.
#include <array>

#include <QApplication>
#include <QListWidget>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include "draw.h"
#include "form1.h"
#include "memoryticket.h"

namespace {

void BM_PressBothTickets(benchmark::State& state)
{
    TForm1 form;
    form.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form.Button1Click();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PressBothTickets);

// The texts of two real presses, as QStrings made in advance.
struct TPressTexts {
    std::array<std::array<QString, 49>, 2> Cells;
    std::array<QStringList, 2> Items;
};

TPressTexts TextsOfOnePress(std::uint64_t seed)
{
    lotto::TGenerator generator;
    generator.Seed(seed);
    lotto::testing::TMemoryTicket tickets[2];
    lotto::testing::PressStart(tickets[0].Ticket(), tickets[1].Ticket(), generator);
    TPressTexts texts;
    for (int t = 0; t < 2; ++t) {
        for (int i = 0; i < 49; ++i)
            texts.Cells[t][i] = QString::fromStdString(tickets[t].Board.Cells[i]);
        for (int i = 0; i < 7; ++i)
            texts.Items[t] << QString::fromStdString(std::string(tickets[t].List.Item(i)));
    }
    return texts;
}

void BM_DirectWidgetWrites(benchmark::State& state)
{
    TForm1 form;
    form.show();
    QTableWidget* grids[2] = {form.StringGrid1, form.StringGrid2};
    QListWidget* lists[2] = {form.ListBox1, form.ListBox2};
    // Cell items made once, so each round only sets texts; the lists get
    // fresh items in one call, which measured faster than setting the texts
    // of seven kept items. Rounds alternate between two presses so that
    // every text really changes.
    for (QTableWidget* grid : grids)
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 7; ++col)
                grid->setItem(row, col, new QTableWidgetItem);
    QCoreApplication::processEvents();
    const TPressTexts presses[2] = {TextsOfOnePress(1), TextsOfOnePress(2)};
    int round = 0;
    for (auto _ : state) {
        const TPressTexts& texts = presses[round++ & 1];
        for (int t = 0; t < 2; ++t) {
            for (int i = 0; i < 49; ++i)
                grids[t]->item(i / 7, i % 7)->setText(texts.Cells[t][i]);
            lists[t]->clear();
            lists[t]->addItems(texts.Items[t]);
        }
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_DirectWidgetWrites);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
