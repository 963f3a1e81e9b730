#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QTest>

#include "fakeclock.h"
#include "listbox.h"
#include "stringgrid.h"
#include "ticketcheck.h"

namespace lotto::testing {

inline std::vector<std::string> ToStrings(const QStringList& texts)
{
    std::vector<std::string> strings;
    for (const QString& text : texts)
        strings.push_back(text.toStdString());
    return strings;
}

// A pinned ticket's numbers as its result list holds them.
inline QStringList PinnedTexts(const std::array<std::string_view, 7>& ticket)
{
    QStringList texts;
    for (const std::string_view text : ticket)
        texts << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return texts;
}

// The 49 cell texts of a board, row by row from the top-left.
inline std::vector<std::string> BoardTexts(const TStringGrid* grid)
{
    QStringList texts;
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 7; ++col)
            texts << grid->Cell(col, row);
    return ToStrings(texts);
}

// What is wrong with a ticket shown by the window, or "" (see TicketFault).
inline std::string TicketFault(const TStringGrid* grid, const TListBox* list)
{
    return TicketFault(ToStrings(list->Texts()), BoardTexts(grid));
}

} // namespace lotto::testing

// A QtTest main that runs on the given Qt platform unless told otherwise.
#define LOTTO_TEST_MAIN_ON(platform, TestClass)                                                    \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", platform);                                                  \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// On Qt's offscreen platform: no display needed.
#define LOTTO_OFFSCREEN_TEST_MAIN(TestClass) LOTTO_TEST_MAIN_ON("offscreen", TestClass)
// On X11, where the accessibility bus reaches Qt: run inside tests/e2e/session.sh.
#define LOTTO_X11_TEST_MAIN(TestClass) LOTTO_TEST_MAIN_ON("xcb", TestClass)
