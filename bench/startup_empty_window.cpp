// Baseline: an empty top-level widget of the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.move(376, 235);
    window.resize(696, 384);
    window.show();
    return QApplication::exec();
}
