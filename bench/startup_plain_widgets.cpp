// Baseline: the main window's five controls as plain Qt widgets at the same
// geometry, with no logic, no stored layout and no draw.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "form1_layout.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.move(StoredLayout::Form1.topLeft());
    window.resize(StoredLayout::Form1.size());
    auto* grid1 = new QTableWidget(7, 7, &window);
    grid1->setGeometry(StoredLayout::StringGrid1);
    auto* button = new QPushButton(QStringLiteral("Start"), &window);
    button->setGeometry(StoredLayout::Button1);
    auto* list1 = new QListWidget(&window);
    list1->setGeometry(StoredLayout::ListBox1);
    auto* grid2 = new QTableWidget(7, 7, &window);
    grid2->setGeometry(StoredLayout::StringGrid2);
    auto* list2 = new QListWidget(&window);
    list2->setGeometry(StoredLayout::ListBox2);
    window.show();
    return QApplication::exec();
}
