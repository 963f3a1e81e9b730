// Ten thousand presses on the real window: every press leaves two consistent
// tickets, and resident memory after the last press stays within 1 MiB of
// what it was after the 100th.
#include <QApplication>
#include <QTest>

#ifdef Q_OS_WIN
// windows.h first: psapi.h needs its types.
#include <windows.h>

#include <psapi.h>
#else
#include <fstream>
#include <unistd.h>
#endif

#include "form1.h"
#include "widgetticket.h"

namespace {

// The process's resident memory (on Windows its working set).
long ResidentKiB()
{
#ifdef Q_OS_WIN
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<long>(counters.WorkingSetSize / 1024);
#else
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
#endif
}

} // namespace

class TestForm1Soak : public QObject {
    Q_OBJECT

private slots:
    void tenThousandPressesKeepTicketsAndMemory()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        long afterHundredth = 0;
        for (int press = 1; press <= 10'000; ++press) {
            form.Button1->click();
            // Repaints and deferred deletes, as the event loop would run them.
            QCoreApplication::processEvents();
            QCOMPARE(lotto::testing::TicketFault(form.StringGrid1, form.ListBox1), std::string());
            QCOMPARE(lotto::testing::TicketFault(form.StringGrid2, form.ListBox2), std::string());
            if (press == 100)
                afterHundredth = ResidentKiB();
        }
        const long afterLast = ResidentKiB();
        qInfo("resident memory after press 100: %ld KiB, after press 10000: %ld KiB",
              afterHundredth, afterLast);
#ifdef __SANITIZE_ADDRESS__
        QSKIP("AddressSanitizer holds freed memory in quarantine; LeakSanitizer checks leaks here");
#else
        QVERIFY2(afterLast - afterHundredth <= 1024, "resident memory grew by more than 1 MiB");
#endif
    }
};

LOTTO_OFFSCREEN_TEST_MAIN(TestForm1Soak)

#include "form1_soak_test.moc"
