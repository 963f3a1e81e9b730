// Baseline: an empty top-level widget of the main window's size.
#include <QApplication>
#include <QWidget>

#include "storedlayout.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    const QRect stored = StoredLayout::Geometry(u"Form1");
    window.move(stored.topLeft());
    window.resize(stored.size());
    window.show();
    return QApplication::exec();
}
