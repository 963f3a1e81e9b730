/*
 * Creates the window only after the toolkit starts, since widgets need a QApplication.
 */
#include "program.h"

#include "application.h"
#include "form1.h"

int ProgramMain(int argc, char** argv)
{
    TApplication Application(argc, argv);
    if (!Application.Initialize())
        return 1;
    Application.CreateForm(Form1);
    return Application.Run();
}
