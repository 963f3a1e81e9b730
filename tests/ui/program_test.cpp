// The program from start to end, as main() runs it, in a language shipped:
// without a display it says so and ends with status 1; on a platform that
// needs none it shows the window in that language, tells the desktop its id,
// hands the toolkit no argument of the command line, and ends with status 0
// once the window is closed. No application object exists before the program
// makes its own.
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include "form1.h"
#include "program.h"

namespace {

// What the program's window looked like once the event loop ran.
struct TSeen {
    bool Ran = false;
    bool Visible = false;
    QStringList Arguments;
    Qt::LayoutDirection Direction = Qt::RightToLeft;
    QString DesktopFileName;
    QString CopyEntry;
};
TSeen Seen;

// Runs as the program's application object is made: once its event loop
// runs, looks at the window, then closes it as a user would. A window that
// never showed cannot be closed: then the loop is ended with status 99.
void WatchTheWindow()
{
    QTimer::singleShot(0, [] {
        Seen.Ran = true;
        Seen.Visible = Form1 != nullptr && Form1->isVisible();
        Seen.Arguments = QCoreApplication::arguments();
        Seen.Direction = QGuiApplication::layoutDirection();
        Seen.DesktopFileName = QGuiApplication::desktopFileName();
        if (Form1 != nullptr && !Form1->StringGrid1->actions().isEmpty())
            Seen.CopyEntry = Form1->StringGrid1->actions().constFirst()->text();
        if (Seen.Visible)
            Form1->close();
        else
            QCoreApplication::exit(99);
    });
}

// Runs the program with the command line given, its standard error kept.
int Run(QList<QByteArray> arguments, QByteArray* errors)
{
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    QTemporaryFile file;
    if (!file.open())
        qFatal("no temporary file");
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    const int status = ProgramMain(static_cast<int>(arguments.size()), argv.data());
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
    file.seek(0);
    *errors = file.readAll();
    return status;
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void withoutADisplaySaysSoAndEndsWithOne_data()
    {
        QTest::addColumn<QByteArrayList>("set"); // NAME=VALUE, the others unset
        QTest::newRow("nothing named") << QByteArrayList{};
        QTest::newRow("DISPLAY empty") << QByteArrayList{"DISPLAY="};
        QTest::newRow("both empty") << QByteArrayList{"DISPLAY=", "WAYLAND_DISPLAY="};
        QTest::newRow("Wayland's empty") << QByteArrayList{"WAYLAND_DISPLAY="};
    }

    void withoutADisplaySaysSoAndEndsWithOne()
    {
        QFETCH(QByteArrayList, set);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            qunsetenv(name);
        for (const QByteArray& assignment : set)
            qputenv(assignment.left(assignment.indexOf('=')).constData(),
                    assignment.mid(assignment.indexOf('=') + 1));
        QByteArray errors;
        QCOMPARE(Run({"vemra-lotto"}, &errors), 1);
        // Said in the language shipped, where the names stay as they are.
        QVERIFY2(errors.startsWith("vemra-lotto: ") && errors.contains("DISPLAY") &&
                     errors.contains("WAYLAND_DISPLAY") && !errors.contains("no display"),
                 errors.constData());
        QVERIFY(!QCoreApplication::instance());
    }

    // Last: the program's application object is the only one this process makes.
    void showsTheWindowUntilItIsClosed()
    {
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qAddPreRoutine(&WatchTheWindow);
        QByteArray errors;
        // Arguments the toolkit would obey ("-reverse": right to left) reach it not.
        QCOMPARE(Run({"/usr/games/vemra-lotto", "-reverse", "-style", "windows"}, &errors), 0);
        QVERIFY(Seen.Ran);
        QVERIFY(Seen.Visible);
        QCOMPARE(Seen.Arguments, QStringList{"/usr/games/vemra-lotto"});
        QCOMPARE(Seen.Direction, Qt::LeftToRight);
        QCOMPARE(Seen.DesktopFileName, QStringLiteral(LOTTO_APP_ID));
        // Translated: no translation is its English source (the catalogue check).
        QVERIFY(!Seen.CopyEntry.isEmpty());
        QVERIFY2(Seen.CopyEntry != QLatin1String("&Copy"), qPrintable(Seen.CopyEntry));
    }
};

int main(int argc, char* argv[])
{
    // The first language shipped, before anything reads the locale.
    for (const char* name : {"LC_ALL", "LC_MESSAGES"})
        qunsetenv(name);
    qputenv("LANG", "C.UTF-8");
    qputenv("LANGUAGE", QByteArray(LOTTO_LANGUAGES).split(',').constFirst());
    TestProgram test;
    return QTest::qExec(&test, argc, argv);
}

#include "program_test.moc"
