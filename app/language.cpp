// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "language.h"

#include "platform/privatestorage.h"

#include <QCoreApplication>
#include <QDate>
#include <QTranslator>

namespace {
/// The locale the process started with, before any language was applied.
QLocale &startLocale()
{
    // Captured once, on the first call. apply() therefore reads it before any setDefault(),
    // because QLocale() returns whatever default is in force at that moment.
    static QLocale locale = QLocale();
    return locale;
}

// Whether the French translation applies. Only apply() writes it; the getters and date functions
// below read it instead of asking Qt.
bool &frenchShown()
{
    static bool french = false;
    return french;
}

bool isCLocale(const QByteArray &name)
{
    return name == "C" || name.startsWith("C.") || name == "POSIX";
}
}

QString Language::normalized(const QString &choice)
{
    const QString c = choice.trimmed().toLower();
    if (c == QLatin1String("en") || c == QLatin1String("fr"))
        return c;
    // " FR " becomes "fr", but a full tag such as "fr-CA" is not matched and means the system's
    // language.
    return {};
}

std::optional<QString> Language::storedChoice()
{
    const auto content = PrivateStorage::read(QLatin1String(ChoiceFileName));
    // No content means the customer never picked, which differs from a stored pick of the system's
    // language, returned as "".
    if (!content)
        return std::nullopt;
    return normalized(QString::fromUtf8(*content));
}

bool Language::storeChoice(const QString &choice)
{
    return PrivateStorage::write(QLatin1String(ChoiceFileName), normalized(choice).toUtf8());
}

QString Language::languageOf(const QByteArray &lcAll, const QByteArray &lcMessages, const QByteArray &lang,
                             const QStringList &uiLanguages)
{
    // The first of LC_ALL, LC_MESSAGES and LANG that is set decides, as for gettext.
    for (const QByteArray &value : {lcAll, lcMessages, lang}) {
        if (value.isEmpty())
            continue;
        if (isCLocale(value))
            return QStringLiteral("en");
        // A set value other than C only ends the search; its own language is not read. LC_ALL
        // "en_US.UTF-8" with "fr-CA" first in uiLanguages still gives "fr".
        break;
    }
    const QString first = uiLanguages.isEmpty() ? QString() : uiLanguages.constFirst();
    // Only the first preference counts: "en-US" before "fr-CA" gives "en", and an empty list gives
    // "en" too.
    return first.startsWith(QLatin1String("fr")) ? QStringLiteral("fr") : QStringLiteral("en");
}

QString Language::systemLanguage()
{
    const QLocale system = QLocale::system();
    const QStringList languages = system.language() == QLocale::C ? QStringList() : system.uiLanguages();
    return languageOf(qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG"), languages);
}

QString Language::resolve(const QString &choice)
{
    const QString c = normalized(choice);
    return c.isEmpty() ? systemLanguage() : c;
}

std::unique_ptr<QTranslator> Language::apply(const QString &language)
{
    const QLocale start = startLocale();
    if (language == QLatin1String("fr")) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral(":/i18n/zelto_fr_CA.qm"))) {
            // The locale first: the installation tells every listener at once, and what
            // they format then is to follow the new language.
            QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
            frenchShown() = true;
            QCoreApplication::installTranslator(translator.get());
            return translator;
        }
        // Without its translation the app stays in English throughout.
    }
    frenchShown() = false;
    // A start locale of en_GB is kept whole, while fr_CA becomes English with Canada as its
    // territory, so regional formats stay near the system's.
    if (start.language() == QLocale::C || start.language() == QLocale::English)
        QLocale::setDefault(start);
    else
        QLocale::setDefault(QLocale(QLocale::English, start.territory()));
    // Nothing is uninstalled here: an earlier French translator goes when its owner destroys it.
    return nullptr;
}

QString Language::current()
{
    return frenchShown() ? QStringLiteral("fr") : QStringLiteral("en");
}

bool Language::isFrench()
{
    return frenchShown();
}

QString Language::translated(const char *context, const QString &source)
{
    return QCoreApplication::translate(context, source.toUtf8().constData());
}

QLocale Language::dateLocale()
{
    // The C locale is named explicitly, so English dates do not depend on the default locale that
    // apply() sets.
    return frenchShown() ? QLocale(QLocale::French, QLocale::Canada) : QLocale::c();
}

QString Language::formatDate(const QDate &date, const QString &pattern)
{
    return date.isValid() ? dateLocale().toString(date, pattern) : QString();
}

LanguageEvents *LanguageEvents::instance()
{
    static LanguageEvents events;
    return &events;
}
