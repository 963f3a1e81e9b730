#pragma once

#include <QRect>
#include <QStringView>

class QIODevice;

// The stored layout's geometry, read from the window's Qt Designer file: uic
// applies the controls' geometry and the window's size, but never a window's
// screen position, which the program and its benchmarks' baselines need too.
namespace StoredLayout {

// The geometry of the widget called name in a Qt Designer layout, wherever it
// sits among the widget's properties; a null QRect where it has none.
QRect ReadGeometry(QIODevice& layout, QStringView name);

// The same from the program's own stored layout, form1.ui, built into it.
QRect Geometry(QStringView name);

} // namespace StoredLayout
