/*
 * Chooses one language on construction and loads its catalogues without installing them, so texts
 * can be translated before the application object exists. Install hands them to Qt later.
 */
#include "translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

TTranslation::TTranslation(const QStringList& languages)
{
    for (const QString& language : languages) {
        // Catalogues are per language, not per country: "de-AT" and "de_CH" read "de".
        const QString code =
            language.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (code == QLatin1String("en"))
            return; // the source language, wanted before any other
        // A language without a catalogue is passed over: "fr-FR" then "de-AT" takes "de" if only
        // that loads.
        if (!code.isEmpty() && Program.load(QStringLiteral(":/i18n/lotto_") + code)) {
            Chosen = code;
            (void)Toolkit.load(QStringLiteral("qtbase_") + code,
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            return;
        }
    }
}

QString TTranslation::Translate(const char* context, const char* source) const
{
    const QString translated = Program.translate(context, source);
    // With no catalogue loaded the lookup comes back empty, so English shows the source text.
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}

void TTranslation::Install()
{
    if (Chosen == QLatin1String("en"))
        return;
    // Qt asks the translator installed last first, so Program goes after Toolkit.
    if (!Toolkit.isEmpty())
        QCoreApplication::installTranslator(&Toolkit);
    QCoreApplication::installTranslator(&Program);
}
