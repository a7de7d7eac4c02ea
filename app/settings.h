// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QCommandLineParser;

/// One row of the regional office table (customer service screen).
struct RegionalOffice
{
    QString name;
    QString street;
    QString city;     ///< city, province or state code, postal or zip code
    QString phone;    ///< "Phone: " and the number
    QString fax;      ///< "Fax: " and the number
    QString tollFree; ///< "Toll Free:" and the number, or empty
    QString email;
};

/// The client's configuration: built-in defaults, then the INI file named by
/// --settings FILE, then command-line options.
///
/// Command line (all repeatable, later wins):
///   --settings FILE        INI file; keys of [General] are the setting names below,
///                          the office table is the group [offices] with subgroups
///                          1..5 and "default" (keys name, street, city, phone, fax,
///                          tollFree, email). A value is the text after "=" exactly
///                          as written (commas, semicolons, quotes and "=" included),
///                          without the blanks around it; one string in double
///                          quotes is the text between them (\" and \\ inside stand
///                          for " and \), e.g. to keep leading blanks. Lines that
///                          start with ";" or "#" are comments.
///   --set KEY=VALUE        one setting, e.g. --set canServer=127.0.0.1
///   --KEY=VALUE            the same, for the setting names below (--httpPort=8080)
///   --storage DIR          private storage directory (also --storage=DIR)
/// Setting names: canServer, usServer, httpPort, httpsPort, produce, grocery,
/// extraCaCertificates, probeUrl, analyticsUrl, analyticsSite, canadianWebsite,
/// usWebsite, builderWebsite, callTimeout, language, theme, fontScale. Unknown arguments are
/// left to others (the frame's parser).
struct Settings
{
    QString canServer = QStringLiteral("can.zelto.example");
    QString usServer = QStringLiteral("us.zelto.example");
    QString httpPort;  ///< empty: the scheme's default port
    QString httpsPort; ///< empty: the scheme's default port
    QString produce;   ///< first credential string; deployments set it
    QString grocery;   ///< second credential string; deployments set it
    QString extraCaCertificates;
    QString probeUrl = QStringLiteral("https://www.zelto.example/");
    QString analyticsUrl; ///< empty: page views go nowhere
    QString analyticsSite;
    QString canadianWebsite = QStringLiteral("https://www.zelto.example/ca/");
    QString usWebsite = QStringLiteral("https://www.zelto.example/us/");
    QString builderWebsite = QStringLiteral("https://builder.zelto.example/");
    /// Time limit of every service call in seconds (a decimal number above 0, at most
    /// 86400); a call without an answer by then fails like any other.
    QString callTimeout = QStringLiteral("30");
    /// The language shown: "" follows the system's, "en" English, "fr" Canadian French.
    /// The customer's pick on the More tab, once made, overrides it.
    QString language;
    /// The colours: "system" follows the system's light or dark choice, "light" and "dark"
    /// force one.
    QString theme = QStringLiteral("system");
    /// The text size as a factor of the default (1), from 0.75 to 3; empty follows the
    /// system's font size.
    QString fontScale;
    /// Rows for locations 1..5, then the default row (index 5).
    QList<RegionalOffice> offices = defaultOffices();
    /// --storage DIR, empty when not given.
    QString storageDirectory;

    /// The names accepted by set() and in the [General] group.
    [[nodiscard]] static QStringList keys();
    /// Sets one setting by name; false for an unknown name.
    bool set(const QString &key, const QString &value);
    [[nodiscard]] QString value(const QString &key) const;

    /// Reads an INI file over the current values; false (and error) when it cannot be read.
    bool loadFile(const QString &path, QString *error = nullptr);
    /// Reads the content of an INI file over the current values (what loadFile() reads).
    void loadText(const QByteArray &content);
    /// Defaults, then --settings, then the other options of `arguments` (argv without
    /// the program name or with it; unknown arguments are ignored). Errors (an unreadable
    /// file, a bad --set) are reported in `error` and leave the values read so far.
    [[nodiscard]] static Settings fromArguments(const QStringList &arguments, QString *error = nullptr);
    /// Declares --settings, --set, --storage and --KEY options on a parser, so that the
    /// application's own parser accepts them.
    static void addCommandLineOptions(QCommandLineParser &parser);

    /// callTimeout in milliseconds; 0 when it is not a valid limit.
    [[nodiscard]] int callTimeoutMs() const;
    /// theme when it is one of "system", "light" and "dark", else empty.
    [[nodiscard]] QString themeChoice() const;
    /// fontScale as a number: 0 when it is empty (the system's size), -1 when it is not a
    /// number from MinFontScale to MaxFontScale.
    [[nodiscard]] double fontScaleValue() const;
    static constexpr double MinFontScale = 0.75;
    static constexpr double MaxFontScale = 3.0;

    /// The office of a location number: its row for 1..5, else the default row.
    [[nodiscard]] RegionalOffice officeForLocation(int location) const;
    [[nodiscard]] static QList<RegionalOffice> defaultOffices();
};
