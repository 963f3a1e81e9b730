#pragma once

#include <QList>
#include <QPushButton>
#include <QRect>
#include <QWidget>

#include "accessibility.h"
#include "listbox.h"
#include "stringgrid.h"

// The one window: two tickets side by side, each a board above its result
// list, and the Start button between the lists. The controls come from the
// stored layout (form1.ui) and are fields of this class. The code uic
// generates stays inside form1.cpp, so an edit of the layout recompiles that
// file alone.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    TStringGrid* StringGrid1 = nullptr;
    QPushButton* Button1 = nullptr;
    TListBox* ListBox1 = nullptr;
    TStringGrid* StringGrid2 = nullptr;
    TListBox* ListBox2 = nullptr;

    // The steps of a press, each on the control it is given.
    void FillGrid(TStringGrid* Grid);
    void DrawNumbers(TListBox* List);
    void MarkGrid(TStringGrid* Grid);

public slots:
    // Start: the draw library's press sequence over this window's two tickets.
    void Button1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Shrinks the client area once the window manager's frame is known, so
    // that the frame and the client together keep the stored outer size.
    void FitOuterSize();

    // Tells a screen-reader user on Start both tickets' numbers after a press.
    void AnnounceDraws();

    // Gives a board or a list the context menu of its actions.
    void AddContextMenu(QWidget* control);

    // Ctrl+C on the controls copies the tickets of the lists, one line each,
    // and tells a screen reader what it copied; the action is also the
    // controls' context menu entry where they have one.
    void AddCopy(const QList<QWidget*>& controls, const QList<const TListBox*>& tickets,
                 const QString& copied);

    QRect StoredGeometry; // the window's place and outer size, frame included
    bool OuterSizeFitted = false;
    TAnnouncer* Announcer;
    QList<QAction*> CopyActions; // enabled from the first press on
};

// The program's one window, for the whole run.
extern TForm1* Form1;
