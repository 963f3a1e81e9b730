#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

// The program's texts in the user's language. English is the source language;
// every other language shipped has a catalogue compiled into the program.
class TTranslation {
public:
    // Takes the first of the languages (most wanted first, as
    // QLocale::uiLanguages() lists them) that is English or shipped.
    explicit TTranslation(const QStringList& languages);

    // The language taken: "en", or the code of a catalogue shipped ("de").
    QString Language() const { return Chosen; }

    // A text in the language taken; needs no running application.
    QString Translate(const char* context, const char* source) const;

    // Makes the language taken the application's, for Qt's own texts as well
    // where Debian's Qt translations are installed.
    void Install();

private:
    QString Chosen = QStringLiteral("en");
    QTranslator Program;
    QTranslator Toolkit;
};
