// The window in each language shipped, in English, and in a language not
// shipped (English then): what a screen reader says of the boards, the lists,
// a drawn and an undrawn cell, a press and a copy, and the Copy menu entry.
// Runs on a real X display with the accessibility bus on (tests/e2e/session.sh).
#include <memory>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QTest>
#include <QTranslator>

#include "accessibilityevents.h"
#include "contextmenu.h"
#include "fakeclock.h"
#include "form1.h"
#include "translation.h"
#include "widgetticket.h"

using lotto::testing::Announced;
using lotto::testing::Cell;

class TestForm1Language : public QObject {
    Q_OBJECT

private:
    QAccessible::UpdateHandler Previous = nullptr;

private slots:
    void init()
    {
        lotto::testing::Recorded.clear();
        QTRY_VERIFY(QAccessible::isActive());
        Previous = QAccessible::installUpdateHandler(&lotto::testing::Record);
    }

    void cleanup() { QAccessible::installUpdateHandler(Previous); }

    void spokenInTheUsersLanguage_data()
    {
        // The user's languages, most wanted first; the language taken; then
        // what the window says, %1 and %2 standing for the tickets' numbers.
        struct TCase {
            const char* Row;
            QStringList Languages;
            QString Language;
            QStringList Names; // board 1, list 1, board 2, list 2
            QString DrawnCell; // 5, drawn at the pinned clock reading below
            QString Announcement;
            QString CopyEntry;
            QString Copied; // after Ctrl+C on board 1
        };
        const QStringList english{"Ticket 1 board", "Ticket 1 numbers", "Ticket 2 board",
                                  "Ticket 2 numbers"};
        const TCase cases[] = {
            {"German",
             {"de-DE"},
             "de",
             {"Schein 1, Spielfeld", "Schein 1, gezogene Zahlen", "Schein 2, Spielfeld",
              "Schein 2, gezogene Zahlen"},
             "5, gezogen",
             "Schein 1: %1. Schein 2: %2.",
             "&Kopieren",
             "Schein 1 kopiert."},
            {"French",
             {"fr-FR"},
             "fr",
             {"Bulletin 1, grille", "Bulletin 1, numéros tirés", "Bulletin 2, grille",
              "Bulletin 2, numéros tirés"},
             "5, tiré",
             "Bulletin 1\u00a0: %1. Bulletin 2\u00a0: %2.",
             "&Copier",
             "Bulletin 1 copié."},
            {"Spanish",
             {"es-ES"},
             "es",
             {"Boleto 1, tablero", "Boleto 1, números sorteados", "Boleto 2, tablero",
              "Boleto 2, números sorteados"},
             "5, sorteado",
             "Boleto 1: %1. Boleto 2: %2.",
             "&Copiar",
             "Boleto 1 copiado."},
            {"Italian",
             {"it-IT"},
             "it",
             {"Schedina 1, griglia", "Schedina 1, numeri estratti", "Schedina 2, griglia",
              "Schedina 2, numeri estratti"},
             "5, estratto",
             "Schedina 1: %1. Schedina 2: %2.",
             "&Copia",
             "Schedina 1 copiata."},
            {"Polish",
             {"pl-PL"},
             "pl",
             {"Kupon 1, plansza", "Kupon 1, wylosowane liczby", "Kupon 2, plansza",
              "Kupon 2, wylosowane liczby"},
             "5, wylosowana",
             "Kupon 1: %1. Kupon 2: %2.",
             "&Kopiuj",
             "Skopiowano kupon 1."},
            {"Dutch",
             {"nl-NL"},
             "nl",
             {"Lottobriefje 1, speelveld", "Lottobriefje 1, getrokken getallen",
              "Lottobriefje 2, speelveld", "Lottobriefje 2, getrokken getallen"},
             "5, getrokken",
             "Lottobriefje 1: %1. Lottobriefje 2: %2.",
             "&Kopiëren",
             "Lottobriefje 1 gekopieerd."},
            {"English",
             {"en-US"},
             "en",
             english,
             "5, drawn",
             "Ticket 1: %1. Ticket 2: %2.",
             "&Copy",
             "Ticket 1 copied."},
            {"English before German",
             {"en-GB", "de-DE"},
             "en",
             english,
             "5, drawn",
             "Ticket 1: %1. Ticket 2: %2.",
             "&Copy",
             "Ticket 1 copied."},
            {"Japanese, not shipped",
             {"ja-JP"},
             "en",
             english,
             "5, drawn",
             "Ticket 1: %1. Ticket 2: %2.",
             "&Copy",
             "Ticket 1 copied."},
        };
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("drawnCell");
        QTest::addColumn<QString>("announcement");
        QTest::addColumn<QString>("copyEntry");
        QTest::addColumn<QString>("copied");
        for (const TCase& c : cases)
            QTest::newRow(c.Row) << c.Languages << c.Language << c.Names << c.DrawnCell
                                 << c.Announcement << c.CopyEntry << c.Copied;
    }

    void spokenInTheUsersLanguage()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, language);
        QFETCH(QStringList, names);
        QFETCH(QString, drawnCell);
        QFETCH(QString, announcement);
        QFETCH(QString, copyEntry);
        QFETCH(QString, copied);

        TTranslation translation(languages);
        QCOMPARE(translation.Language(), language);
        translation.Install();
        const auto form = std::make_unique<TForm1>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        // The layout's own texts stay as they are in every language.
        QCOMPARE(form->windowTitle(), QStringLiteral("vemra 3  ;  Lotto"));
        QCOMPARE(form->Button1->text(), QStringLiteral("Start"));
        int i = 0;
        for (QWidget* control :
             {static_cast<QWidget*>(form->StringGrid1), static_cast<QWidget*>(form->ListBox1),
              static_cast<QWidget*>(form->StringGrid2), static_cast<QWidget*>(form->ListBox2)})
            QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name),
                     names[i++]);

        const lotto::testing::TProgramClock clock([] { return lotto::testing::PinnedClockValue; });
        QTest::keyClick(form->windowHandle(), Qt::Key_Space);
        QCOMPARE(form->ListBox1->Texts(), QStringList({"1", "5", "25", "26", "28", "40", "44"}));
        QCOMPARE(Announced(), QStringList{announcement.arg("1, 5, 25, 26, 28, 40, 44",
                                                           "3, 7, 9, 30, 32, 36, 37")});
        // The eye still sees the mark; the ear hears the number and that it was drawn.
        QCOMPARE(form->StringGrid1->Cell(4, 0), QStringLiteral("XX"));
        QCOMPARE(Cell(form->StringGrid1, 4, 0)->text(QAccessible::Name), drawnCell);
        QCOMPARE(Cell(form->StringGrid1, 1, 0)->text(QAccessible::Name), QStringLiteral("2"));

        QCOMPARE(lotto::testing::ContextMenuOf(form->StringGrid1, false), QStringList{copyEntry});
        // The entry's shortcut in Qt's own words for the language taken, where
        // Debian's Qt translations have them ("Strg+C" in German).
        QString control = QStringLiteral("Ctrl");
        QTranslator qt;
        if (language != QLatin1String("en") &&
            qt.load(QStringLiteral("qtbase_") + language,
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            !qt.translate("QShortcut", "Ctrl").isEmpty())
            control = qt.translate("QShortcut", "Ctrl");
        if (language == QLatin1String("de"))
            QCOMPARE(control, QStringLiteral("Strg"));
        QCOMPARE(form->StringGrid1->actions().constFirst()->shortcut().toString(
                     QKeySequence::NativeText),
                 control + QStringLiteral("+C"));
        form->StringGrid1->setFocus();
        lotto::testing::Recorded.clear();
        QTest::keySequence(form->windowHandle(), QKeySequence::Copy);
        QCOMPARE(Announced(), QStringList{copied});
    }
};

LOTTO_OFFSCREEN_TEST_MAIN(TestForm1Language)

#include "form1_language_test.moc"
