// The window in each language shipped (the one list, LINGUAS), in English,
// and in a language not shipped (English then): every text the window shows
// or says (the names and descriptions a screen reader reads of the boards and
// the lists, a drawn cell, a press, the Copy entry and each copy) is its
// catalogue's translation, in its place. The expected texts are read from the
// catalogue sources themselves, and every text of the window's catalogue must
// be met. Runs on a real X display with the accessibility bus on
// (tests/e2e/session.sh).
#include <memory>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLibraryInfo>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include "accessibilityevents.h"
#include "contextmenu.h"
#include "fakeclock.h"
#include "form1.h"
#include "translation.h"
#include "widgetticket.h"

using lotto::testing::Announced;
using lotto::testing::Cell;

namespace {

const QStringList Shipped = QStringLiteral(LOTTO_LANGUAGES).split(QLatin1Char(','));

// The window's texts in one language, by their English source, read from the
// language's catalogue source; in English, each source stands for itself.
QHash<QString, QString> WindowTexts(const QString& language)
{
    const QString code = language == QLatin1String("en") ? Shipped.constFirst() : language;
    QFile file(QStringLiteral(LOTTO_TRANSLATIONS_DIR "/lotto_%1.ts").arg(code));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QHash<QString, QString> texts;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"source")
            source = xml.readElementText();
        else if (xml.name() == u"translation" && context == u"TForm1")
            texts.insert(source, language == QLatin1String("en") ? source : xml.readElementText());
    }
    return texts;
}

// A language that no catalogue is shipped for.
QString Unshipped()
{
    for (const QString& code : {QStringLiteral("ja"), QStringLiteral("ko"), QStringLiteral("fi")})
        if (!Shipped.contains(code))
            return code;
    qFatal("every candidate of an unshipped language is shipped");
}

} // namespace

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
        // The user's languages, most wanted first, and the language taken.
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("language");
        for (const QString& code : Shipped)
            // As the desktop names them: "de-DE"; the catalogue is per language.
            QTest::newRow(qPrintable(code))
                << QStringList{QLocale(code).name().replace(QLatin1Char('_'), QLatin1Char('-'))}
                << code;
        // LANGUAGE=DE reaches Qt as it stands.
        QTest::newRow("a language shipped, in capitals")
            << QStringList{Shipped.constFirst().toUpper()} << Shipped.constFirst();
        QTest::newRow("English") << QStringList{"en-US"} << "en";
        QTest::newRow("English before a language shipped")
            << QStringList{"en-GB", Shipped.constFirst()} << "en";
        QTest::newRow("a language not shipped") << QStringList{Unshipped()} << "en";
        QTest::newRow("a language not shipped, then one shipped")
            << QStringList{Unshipped(), Shipped.constLast()} << Shipped.constLast();
    }

    void spokenInTheUsersLanguage()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, language);

        TTranslation translation(languages);
        QCOMPARE(translation.Language(), language);
        translation.Install();
        const QHash<QString, QString> texts = WindowTexts(language);
        QSet<QString> met;
        const auto said = [&texts, &met](const char* source) {
            met.insert(QString::fromUtf8(source));
            return texts.value(QString::fromUtf8(source), QStringLiteral("(not in the catalogue)"));
        };
        const auto form = std::make_unique<TForm1>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        // The layout's own texts stay as they are in every language.
        QCOMPARE(form->windowTitle(), QStringLiteral("vemra 3  ;  Lotto"));
        QCOMPARE(form->Button1->text(), QStringLiteral("Start"));
        const auto accessible = [](QWidget* control, QAccessible::Text text) {
            return QAccessible::queryAccessibleInterface(control)->text(text);
        };
        QCOMPARE(accessible(form->StringGrid1, QAccessible::Name), said("Ticket 1 board"));
        QCOMPARE(accessible(form->ListBox1, QAccessible::Name), said("Ticket 1 numbers"));
        QCOMPARE(accessible(form->StringGrid2, QAccessible::Name), said("Ticket 2 board"));
        QCOMPARE(accessible(form->ListBox2, QAccessible::Name), said("Ticket 2 numbers"));
        for (QWidget* board : {form->StringGrid1, form->StringGrid2})
            QCOMPARE(accessible(board, QAccessible::Description),
                     said("The numbers 1 to 49, the seven drawn ones marked"));
        for (QWidget* list : {form->ListBox1, form->ListBox2})
            QCOMPARE(accessible(list, QAccessible::Description),
                     said("The seven numbers drawn, in ascending order"));

        const lotto::testing::TProgramClock clock([] { return lotto::testing::PinnedClockValue; });
        QTest::keyClick(form->windowHandle(), Qt::Key_Space);
        const QStringList ticket1 =
            lotto::testing::PinnedTexts(lotto::testing::PinnedPress.Ticket1);
        const QStringList ticket2 =
            lotto::testing::PinnedTexts(lotto::testing::PinnedPress.Ticket2);
        QCOMPARE(form->ListBox1->Texts(), ticket1);
        QCOMPARE(Announced(), QStringList{said("Ticket 1: %1. Ticket 2: %2.")
                                              .arg(ticket1.join(QStringLiteral(", ")),
                                                   ticket2.join(QStringLiteral(", ")))});
        // The eye still sees the mark; the ear hears the number and that it was drawn.
        const int drawn = ticket1.constFirst().toInt(); // a number of ticket 1, on board 1
        const int col = (drawn - 1) % 7, row = (drawn - 1) / 7;
        QCOMPARE(form->StringGrid1->Cell(col, row), QStringLiteral("XX"));
        QCOMPARE(Cell(form->StringGrid1, col, row)->text(QAccessible::Name),
                 said("%1, drawn").arg(drawn));
        QCOMPARE(Cell(form->StringGrid1, 1, 0)->text(QAccessible::Name), QStringLiteral("2"));

        QCOMPARE(lotto::testing::ContextMenuOf(form->StringGrid1, false),
                 QStringList{said("&Copy")});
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

        // Each copy says what it copied.
        const std::pair<QWidget*, const char*> copies[] = {{form->StringGrid1, "Ticket 1 copied."},
                                                           {form->ListBox2, "Ticket 2 copied."},
                                                           {form->Button1, "Both tickets copied."}};
        for (const auto& [focused, copied] : copies) {
            focused->setFocus();
            lotto::testing::Recorded.clear();
            QTest::keySequence(form->windowHandle(), QKeySequence::Copy);
            QCOMPARE(Announced(), QStringList{said(copied)});
        }

        // Nothing of the window's catalogue went unchecked.
        QStringList unmet(texts.keyBegin(), texts.keyEnd());
        unmet.removeIf([&met](const QString& source) { return met.contains(source); });
        QCOMPARE(unmet, QStringList());
    }
};

LOTTO_X11_TEST_MAIN(TestForm1Language)

#include "form1_language_test.moc"
