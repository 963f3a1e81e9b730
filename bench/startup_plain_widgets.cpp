// Baseline: the main window's five controls as plain Qt widgets at the same
// geometry, with no logic, no draw, and the stored layout read only for their geometry.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "storedlayout.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    const QRect stored = StoredLayout::Geometry(u"Form1");
    window.move(stored.topLeft());
    window.resize(stored.size());
    auto* grid1 = new QTableWidget(7, 7, &window);
    grid1->setGeometry(StoredLayout::Geometry(u"StringGrid1"));
    auto* button = new QPushButton(QStringLiteral("Start"), &window);
    button->setGeometry(StoredLayout::Geometry(u"Button1"));
    auto* list1 = new QListWidget(&window);
    list1->setGeometry(StoredLayout::Geometry(u"ListBox1"));
    auto* grid2 = new QTableWidget(7, 7, &window);
    grid2->setGeometry(StoredLayout::Geometry(u"StringGrid2"));
    auto* list2 = new QListWidget(&window);
    list2->setGeometry(StoredLayout::Geometry(u"ListBox2"));
    window.show();
    return QApplication::exec();
}
