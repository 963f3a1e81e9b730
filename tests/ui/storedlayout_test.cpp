/*
 * Feeds small hand-built layouts to StoredLayout and compares the rectangle it reads for a named
 * widget with the expected one. The data rows put their XML together from the helpers below, and
 * the test hands it to the reader through a memory buffer, so those cases need no file on disk. A
 * null QRect is the expected answer wherever the widget has no complete geometry of its own. A
 * last check reads the program's own layout.
 */
#include <QBuffer>
#include <QTest>

#include "storedlayout.h"

namespace {

// A layout in Qt Designer's format around the given widgets.
QByteArray Layout(const QByteArray& widgets)
{
    // The argument lands directly inside the Form1 element: a bare property there belongs to the
    // window, while a widget element becomes its child.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui "
           "version=\"4.0\">\n<class>TForm1</class>\n"
           "<widget class=\"QWidget\" name=\"Form1\">\n" +
           widgets + "</widget>\n</ui>\n";
}

QByteArray Geometry(int x, int y, int width, int height)
{
    return QByteArray("<property name=\"geometry\"><rect>") + "<x>" + QByteArray::number(x) +
           "</x><y>" + QByteArray::number(y) + "</y><width>" + QByteArray::number(width) +
           "</width><height>" + QByteArray::number(height) + "</height></rect></property>\n";
}

const QByteArray ToolTip =
    "<property name=\"toolTip\"><string>Draws both tickets</string></property>\n";

} // namespace

class TestStoredLayout : public QObject {
    Q_OBJECT

private slots:
    void readGeometry_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        const QByteArray button = "<widget class=\"QPushButton\" name=\"Button1\">\n";
        QTest::newRow("window, geometry first") << Layout(Geometry(376, 235, 696, 384) + ToolTip)
                                                << "Form1" << QRect(376, 235, 696, 384);
        // The button's rectangle (1, 2, 3, 4) comes first in the text, so a reader that took the
        // first geometry after the window's name would return that one.
        QTest::newRow("window, geometry after other properties and a control")
            << Layout(ToolTip + button + Geometry(1, 2, 3, 4) + "</widget>\n" +
                      Geometry(376, 235, 696, 384))
            << "Form1" << QRect(376, 235, 696, 384);
        QTest::newRow("control, geometry after a tooltip")
            << Layout(Geometry(0, 0, 9, 9) + button + ToolTip + Geometry(296, 296, 100, 30) +
                      "</widget>\n")
            << "Button1" << QRect(296, 296, 100, 30);
        QTest::newRow("window without its own geometry, not its control's")
            << Layout(button + Geometry(296, 296, 100, 30) + "</widget>\n") << "Form1" << QRect();
        QTest::newRow("no such widget")
            << Layout(Geometry(376, 235, 696, 384)) << "Button2" << QRect();
        QTest::newRow("a name that is only a prefix")
            << Layout(Geometry(376, 235, 696, 384)) << "Form" << QRect();
        // Three values out of four do not count: the answer is the null rectangle, not a partial
        // one at 1, 2 with width 3.
        QTest::newRow("a rectangle without its height")
            << Layout(
                   "<property "
                   "name=\"geometry\"><rect><x>1</x><y>2</y><width>3</width></rect></property>\n")
            << "Form1" << QRect();
        QTest::newRow("not a layout at all")
            << QByteArray("Form1 376 235 696 384") << "Form1" << QRect();
    }

    void readGeometry()
    {
        QFETCH(QByteArray, layout);
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        // The buffer reads layout in place, so layout must outlive it.
        QBuffer device(&layout);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QCOMPARE(StoredLayout::ReadGeometry(device, name), geometry);
    }

    // The program's own layout: the window's place and outer size; the
    // controls are compared with what uic applies in the window's tests.
    void builtInLayout() { QCOMPARE(StoredLayout::Geometry(u"Form1"), QRect(376, 235, 696, 384)); }
};

QTEST_GUILESS_MAIN(TestStoredLayout)
#include "storedlayout_test.moc"
