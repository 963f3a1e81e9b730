#include "application.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char* ProgramName = "vemra-lotto";

bool HasEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// While the toolkit starts, a fatal error (a display that cannot be opened)
// ends the program with a message and status 1 instead of an abort.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& /*context*/,
                           const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", ProgramName, qUtf8Printable(message));
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "%s: cannot open the display; it needs a desktop session "
                     "(or xvfb-run).\n",
                     ProgramName);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

} // namespace

TApplication::TApplication(int argc, char** argv)
{
    // The program takes no command line: the toolkit sees only the program name.
    Arguments[0] = argc > 0 ? argv[0] : const_cast<char*>(ProgramName);
}

TApplication::~TApplication()
{
    Forms.clear(); // windows go before the toolkit that drew them
}

bool TApplication::Initialize()
{
    if (!HasEnvironment("QT_QPA_PLATFORM") && !HasEnvironment("DISPLAY") &&
        !HasEnvironment("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "%s: no display: DISPLAY and WAYLAND_DISPLAY are not set. "
                     "Start it from a desktop session, or under xvfb-run.\n",
                     ProgramName);
        return false;
    }
    const QtMessageHandler previous = qInstallMessageHandler(StartupMessageHandler);
    Toolkit = std::make_unique<QApplication>(ArgumentCount, Arguments.data());
    qInstallMessageHandler(previous);
    // Shells tie the window to its menu entry and icon by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(LOTTO_APP_ID));
    return true;
}

int TApplication::Run()
{
    if (!Forms.empty())
        Forms.front()->show();
    return QApplication::exec();
}
