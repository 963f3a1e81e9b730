#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "translation.h"

// The application object: starts the toolkit in the user's language, creates
// the windows and runs the event loop until the main window (the first one
// created) is closed.
class TApplication {
public:
    TApplication(int argc, char** argv);
    ~TApplication();

    // Starts the toolkit on the user's display. Returns false, after saying
    // why on stderr, when there is no display to open.
    bool Initialize();

    template <class TForm>
    void CreateForm(TForm*& form)
    {
        auto created = std::make_unique<TForm>();
        form = created.get();
        Forms.push_back(std::move(created));
    }

    // Shows the main window and processes events until it is closed.
    int Run();

private:
    int ArgumentCount = 1;
    std::array<char*, 2> Arguments{};
    // Before the toolkit: its messages when there is no display are translated too.
    TTranslation Translation;
    std::unique_ptr<QApplication> Toolkit;
    std::vector<std::unique_ptr<QWidget>> Forms;
};
