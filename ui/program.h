#pragma once

// The program from start to end: initialises the application, creates the
// window from its stored layout and runs until the window is closed. Returns
// the exit status: 0 once the window is closed, 1 when there is no display.
int ProgramMain(int argc, char** argv);
