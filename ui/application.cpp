#include "application.h"

#include <cstdio>
#include <cstdlib>

#include <QLocale>

namespace {

const char* ProgramName = "vemra-lotto";

//: Printed on the terminal when the program is started outside a desktop session.
const char* const NoDisplay = QT_TRANSLATE_NOOP(
    "TApplication", "no display: DISPLAY and WAYLAND_DISPLAY are not set. Start it from a "
                    "desktop session, or under xvfb-run.");
//: Printed on the terminal when the desktop session's display does not answer.
const char* const DisplayUnreachable = QT_TRANSLATE_NOOP(
    "TApplication", "cannot open the display; it needs a desktop session (or xvfb-run).");

// Said when the display cannot be opened, in the user's language.
QByteArray DisplayUnreachableText;

// On Linux a desktop session names its display in the environment; Windows
// always has its desktop.
bool DisplayNamed()
{
#ifdef Q_OS_WIN
    return true;
#else
    const auto named = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return named("QT_QPA_PLATFORM") || named("DISPLAY") || named("WAYLAND_DISPLAY");
#endif
}

// While the toolkit starts, a fatal error (a display that cannot be opened)
// ends the program with a message and status 1 instead of an abort.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& /*context*/,
                           const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", ProgramName, qUtf8Printable(message));
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: %s\n", ProgramName, DisplayUnreachableText.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
}

} // namespace

TApplication::TApplication(int argc, char** argv) : Translation(QLocale::system().uiLanguages())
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
    if (!DisplayNamed()) {
        std::fprintf(stderr, "%s: %s\n", ProgramName,
                     qUtf8Printable(Translation.Translate("TApplication", NoDisplay)));
        return false;
    }
    DisplayUnreachableText = Translation.Translate("TApplication", DisplayUnreachable).toUtf8();
    const QtMessageHandler previous = qInstallMessageHandler(StartupMessageHandler);
    Toolkit = std::make_unique<QApplication>(ArgumentCount, Arguments.data());
    qInstallMessageHandler(previous);
    Translation.Install();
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
