// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QTranslator;

/// The language the app is shown in (English or Canadian French) and the locale that
/// its dates follow. The choice is "" (the system's language), "en" or "fr"; it comes
/// from the `language` setting, overridden by the customer's pick on the More tab
/// (kept in the private storage), and applies at once.
namespace Language {

/// The private storage file of the customer's pick.
inline constexpr const char *ChoiceFileName = "language.txt";

/// "en", "fr", or "" for anything else (the system's language).
[[nodiscard]] QString normalized(const QString &choice);
/// The customer's stored pick, normalized ("" for the system's language); nothing when
/// the customer never picked one.
[[nodiscard]] std::optional<QString> storedChoice();
/// Stores the customer's pick; false when it cannot be written.
bool storeChoice(const QString &choice);

/// "fr" when the system asks for French, else "en". The C and POSIX locales mean
/// English whatever LANGUAGE says, as for gettext.
[[nodiscard]] QString systemLanguage();
/// systemLanguage() from given values of LC_ALL, LC_MESSAGES and LANG (the first that
/// is set decides whether the locale is C) and the system's languages in order of
/// preference ("fr-CA", "en-US").
[[nodiscard]] QString languageOf(const QByteArray &lcAll, const QByteArray &lcMessages, const QByteArray &lang,
                                 const QStringList &uiLanguages);
/// The language a choice comes to: "en" or "fr".
[[nodiscard]] QString resolve(const QString &choice);

/// Installs the translation of `language` ("en" or "fr") and makes the matching locale
/// the default one; the returned translator (none for English) stays installed while
/// it lives. English keeps the system's locale unless the system is in another language.
[[nodiscard]] std::unique_ptr<QTranslator> apply(const QString &language);

/// The language now shown: "fr" while the French translation applies, else "en".
[[nodiscard]] QString current();
[[nodiscard]] bool isFrench();
/// The shown text of an English source text that its class marked with
/// QT_TRANSLATE_NOOP(context, ...), e.g. a message constant that tests compare with.
[[nodiscard]] QString translated(const char *context, const QString &source);
/// Day and month names and formats of pattern-based dates: Canadian French, or the C
/// locale's English names.
[[nodiscard]] QLocale dateLocale();
/// A date (and time) in a pattern such as "dddd, MMMM d", the pattern itself being
/// translated where it is written.
[[nodiscard]] QString formatDate(const QDate &date, const QString &pattern);

} // namespace Language

/// A language change while the app runs: the pick goes to the run that owns the
/// translation, and the units that keep texts made in C++ hear when to make them again.
class LanguageEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    /// The one for the process.
    [[nodiscard]] static LanguageEvents *instance();

Q_SIGNALS:
    /// The customer picked `choice` ("", "en", "fr"); the running app applies it.
    void chosen(const QString &choice);
    /// The language shown is another one now (the translation and the locale follow it).
    void changed();
};
