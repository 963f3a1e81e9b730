// Baseline: an empty top-level widget of the main window's size.
#include <QApplication>
#include <QWidget>

#include "form1_layout.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.move(StoredLayout::Form1.topLeft());
    window.resize(StoredLayout::Form1.size());
    window.show();
    return QApplication::exec();
}
