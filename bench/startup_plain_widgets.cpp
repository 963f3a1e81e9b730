// Baseline: the main window's five controls as plain Qt widgets at the same
// geometry, with no logic, no stored layout and no draw.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.move(376, 235);
    window.resize(696, 384);
    auto* grid1 = new QTableWidget(7, 7, &window);
    grid1->setGeometry(40, 32, 273, 233);
    auto* button = new QPushButton(QStringLiteral("Start"), &window);
    button->setGeometry(296, 296, 100, 30);
    auto* list1 = new QListWidget(&window);
    list1->setGeometry(48, 296, 201, 33);
    auto* grid2 = new QTableWidget(7, 7, &window);
    grid2->setGeometry(384, 32, 273, 233);
    auto* list2 = new QListWidget(&window);
    list2->setGeometry(440, 296, 201, 33);
    window.show();
    return QApplication::exec();
}
