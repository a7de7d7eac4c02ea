// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "settings.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {
// Ties the name of a setting to the member that holds it, so that reading, writing and the command
// line can all loop over one table.
struct Key
{
    const char *name;
    QString Settings::*field;
};

// A row added here is known at once to keys(), set(), value(), loadText() and the command-line
// options. Names are compared exactly, upper and lower case included. The storage directory and
// the offices are not in the table and are handled apart.
const Key Keys[] = {
    { "canServer", &Settings::canServer },
    { "usServer", &Settings::usServer },
    { "httpPort", &Settings::httpPort },
    { "httpsPort", &Settings::httpsPort },
    { "produce", &Settings::produce },
    { "grocery", &Settings::grocery },
    { "extraCaCertificates", &Settings::extraCaCertificates },
    { "probeUrl", &Settings::probeUrl },
    { "analyticsUrl", &Settings::analyticsUrl },
    { "analyticsSite", &Settings::analyticsSite },
    { "canadianWebsite", &Settings::canadianWebsite },
    { "usWebsite", &Settings::usWebsite },
    { "builderWebsite", &Settings::builderWebsite },
    { "callTimeout", &Settings::callTimeout },
    { "language", &Settings::language },
    { "theme", &Settings::theme },
    { "fontScale", &Settings::fontScale },
};

// The position is the row in offices: "1" is row 0 and "default" is row 5. officeForLocation() and
// defaultOffices() count on the same order.
const char *const OfficeGroups[] = { "1", "2", "3", "4", "5", "default" };

struct OfficeField
{
    const char *name;
    QString RegionalOffice::*field;
};
// The names are the last part of a key such as "offices/4/city".
const OfficeField OfficeFields[] = {
    { "name", &RegionalOffice::name },       { "street", &RegionalOffice::street },
    { "city", &RegionalOffice::city },       { "phone", &RegionalOffice::phone },
    { "fax", &RegionalOffice::fax },         { "tollFree", &RegionalOffice::tollFree },
    { "email", &RegionalOffice::email },
};

/// One value as written after its "=": blanks around it aside, exactly. A value that is
/// one string in double quotes (the form QSettings writes) is the text between them,
/// with \" and \\ standing for " and \.
QString iniValue(QStringView raw)
{
    raw = raw.trimmed();
    // The length is checked because a single quote character would pass as both the opening and
    // the closing one.
    if (raw.size() < 2 || !raw.startsWith(u'"') || !raw.endsWith(u'"'))
        return raw.toString();
    QString out;
    out.reserve(raw.size() - 2);
    // Runs from the character after the opening quote to the one before the closing quote.
    for (qsizetype i = 1; i + 1 < raw.size(); ++i) {
        if (raw[i] == u'"')
            return raw.toString(); // more than one quoted string: not a quoted value
        if (raw[i] == u'\\' && i + 2 < raw.size() && (raw[i + 1] == u'"' || raw[i + 1] == u'\\'))
            ++i;
        out += raw[i];
    }
    return out;
}

/// The values of an INI file by key ("canServer", "offices/4/city"). QSettings' reader
/// is not used: it turns a value with commas into a list, ends a value at a semicolon
/// and drops quotes and backslashes inside it.
QHash<QString, QString> readIni(const QByteArray &data)
{
    QHash<QString, QString> values;
    QString group;
    QByteArrayView rest(data);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    while (!rest.isEmpty()) {
        const qsizetype nl = rest.indexOf('\n');
        const QByteArrayView bytes = nl < 0 ? rest : rest.first(nl);
        rest = nl < 0 ? QByteArrayView() : rest.sliced(nl + 1);
        // Trimming also removes the carriage return that is left when lines end in CR LF.
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.sliced(1, line.size() - 2).trimmed();
            // Keys under [General] get no prefix, just like keys that stand before the first
            // group.
            if (group.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                group.clear();
            group.replace(u'\\', u'/');
            continue;
        }
        // The first "=" divides the line, so the value may contain more of them.
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue; // as QSettings does: not a key
        QString key = line.first(eq).trimmed();
        // A backslash counts as a group separator: 4\city under [offices] and city under
        // [offices/4] both become "offices/4/city".
        key.replace(u'\\', u'/');
        if (!group.isEmpty())
            key = group + u'/' + key;
        // When a key occurs twice, the later line wins.
        values.insert(key, iniValue(QStringView(line).sliced(eq + 1)));
    }
    return values;
}

/// "--name=value" or "--name value": the value for `name`, advancing i past it.
bool takeOption(const QStringList &args, qsizetype &i, const QString &name, QString *value)
{
    const QString &arg = args.at(i);
    const QString flag = QStringLiteral("--") + name;
    if (arg == flag) {
        // An option at the end of the line has no value to take; i and the caller's value stay as
        // they were.
        if (i + 1 >= args.size())
            return false;
        *value = args.at(++i);
        return true;
    }
    // The "=" is part of the comparison, so "--settings=x" is not taken for the option "set".
    if (arg.startsWith(flag + u'=')) {
        *value = arg.mid(flag.size() + 1);
        return true;
    }
    return false;
}
} // namespace

QStringList Settings::keys()
{
    QStringList out;
    for (const Key &k : Keys)
        out << QLatin1String(k.name);
    return out;
}

// Stores the text unchecked and returns false only for an unknown key. fromArguments() checks the
// timeout, the theme and the text size once everything is read.
bool Settings::set(const QString &key, const QString &value)
{
    for (const Key &k : Keys) {
        if (key == QLatin1String(k.name)) {
            this->*(k.field) = value;
            return true;
        }
    }
    return false;
}

QString Settings::value(const QString &key) const
{
    for (const Key &k : Keys) {
        if (key == QLatin1String(k.name))
            return this->*(k.field);
    }
    // An unknown key gives the same empty string as a setting that is empty.
    return {};
}

bool Settings::loadFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // Checked before opening, so that a directory is refused as well.
    if (!info.isFile() || !info.isReadable()) {
        if (error)
            *error = QStringLiteral("settings file %1 cannot be read").arg(path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("settings file %1 cannot be read").arg(path);
        return false;
    }
    loadText(file.readAll());
    return true;
}

void Settings::loadText(const QByteArray &content)
{
    const QHash<QString, QString> values = readIni(content);
    // Only keys present in the content are written. The others keep their value, so files can be
    // loaded one over another, and unknown keys are ignored.
    for (const Key &k : Keys) {
        const auto it = values.constFind(QLatin1String(k.name));
        if (it != values.constEnd())
            this->*(k.field) = *it;
    }
    // "offices/4/city" sets the city in row 3. The loop writes by index, so offices must have a
    // row for each group.
    for (int row = 0; row < int(std::size(OfficeGroups)); ++row) {
        for (const OfficeField &f : OfficeFields) {
            const auto it = values.constFind(QStringLiteral("offices/%1/%2").arg(QLatin1String(OfficeGroups[row]), QLatin1String(f.name)));
            if (it != values.constEnd())
                offices[row].*(f.field) = *it;
        }
    }
}

Settings Settings::fromArguments(const QStringList &arguments, QString *error)
{
    Settings s;
    QStringList problems;
    // The file first, whatever its place on the line; options then override it.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString path;
        // Several settings files are loaded in the order given, and a later one overrides an
        // earlier one key by key.
        if (takeOption(arguments, i, QStringLiteral("settings"), &path)) {
            QString problem;
            if (!s.loadFile(path, &problem))
                problems << problem;
        }
    }
    const QStringList names = keys();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString value;
        // Already loaded above; it is matched again only to step over the path, which could
        // otherwise be read as an option itself.
        if (takeOption(arguments, i, QStringLiteral("settings"), &value))
            continue;
        if (takeOption(arguments, i, QStringLiteral("storage"), &value)) {
            s.storageDirectory = value;
            continue;
        }
        if (takeOption(arguments, i, QStringLiteral("set"), &value)) {
            // Split at the first "=", so "--set probeUrl=a=b" stores "a=b". A missing "=" or an
            // empty key is reported as a problem.
            const qsizetype eq = value.indexOf(u'=');
            if (eq <= 0 || !s.set(value.left(eq), value.mid(eq + 1)))
                problems << QStringLiteral("unknown setting in --set %1").arg(value);
            continue;
        }
        // An argument that matches no name is passed over without a problem being noted.
        for (const QString &name : names) {
            if (takeOption(arguments, i, name, &value)) {
                s.set(name, value);
                break;
            }
        }
    }
    // The checks come last and see the final values: a bad value in the file does no harm once an
    // option has replaced it.
    if (s.callTimeoutMs() == 0)
        problems << QStringLiteral("callTimeout must be a number of seconds above 0 and at most 86400, not \"%1\"")
                        .arg(s.callTimeout);
    if (s.themeChoice().isEmpty())
        problems << QStringLiteral("theme must be system, light or dark, not \"%1\"").arg(s.theme);
    if (s.fontScaleValue() < 0)
        problems << QStringLiteral("fontScale must be empty (the system's size) or a number from %1 to %2, not \"%3\"")
                        .arg(MinFontScale)
                        .arg(MaxFontScale)
                        .arg(s.fontScale);
    // The text is empty when nothing went wrong. The settings are returned in either case, so the
    // caller has to look at the text.
    if (error)
        *error = problems.join(u'\n');
    return s;
}

int Settings::callTimeoutMs() const
{
    bool ok = false;
    const double secs = callTimeout.trimmed().toDouble(&ok);
    if (!ok || !(secs > 0) || secs > 86400)
        return 0;
    // "2.5" gives 2500. "0.0001" would round to 0 and look invalid, so the smallest result is 1.
    // The upper limit of 86400 seconds gives 86400000, which fits an int.
    return std::max(1, int(std::lround(secs * 1000)));
}

// Blanks around the word are ignored, but its case counts: " dark " gives "dark", while "Dark"
// gives an empty string, which means not valid.
QString Settings::themeChoice() const
{
    const QString t = theme.trimmed();
    for (const char *known : { "system", "light", "dark" }) {
        if (t == QLatin1String(known))
            return t;
    }
    return {};
}

// Three kinds of result: 0 for an empty setting, -1 for one that is not valid, otherwise the scale
// itself. Callers must tell these apart before multiplying by it.
double Settings::fontScaleValue() const
{
    const QString text = fontScale.trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double scale = text.toDouble(&ok);
    // Both comparisons are negated so that NaN fails them.
    if (!ok || !(scale >= MinFontScale) || !(scale <= MaxFontScale))
        return -1;
    return scale;
}

void Settings::addCommandLineOptions(QCommandLineParser &parser)
{
    parser.addOption({ QStringLiteral("settings"), QStringLiteral("Settings file (INI)."), QStringLiteral("file") });
    parser.addOption({ QStringLiteral("set"), QStringLiteral("One setting, as key=value."), QStringLiteral("key=value") });
    parser.addOption({ QStringLiteral("storage"), QStringLiteral("Private storage directory."), QStringLiteral("dir") });
    // Declares the options to the parser only; fromArguments() reads the values with its own scan
    // of the arguments. Settings without a text of their own get a general one, so a new row in
    // Keys needs no change here.
    for (const QString &name : keys()) {
        if (name == QLatin1String("callTimeout"))
            parser.addOption({ name, QStringLiteral("Time limit of every service call in seconds (default 30)."),
                               QStringLiteral("seconds") });
        else if (name == QLatin1String("theme"))
            parser.addOption({ name, QStringLiteral("Colours: system (default), light or dark."), QStringLiteral("theme") });
        else if (name == QLatin1String("fontScale"))
            parser.addOption({ name, QStringLiteral("Text size, 1 the default (0.75 to 3; default: the system's)."),
                               QStringLiteral("factor") });
        else
            parser.addOption({ name, QStringLiteral("The setting %1.").arg(name), QStringLiteral("value") });
    }
}

RegionalOffice Settings::officeForLocation(int location) const
{
    // Location 3 gives row 2; 0, 6 or a negative number gives row 5, the default office.
    const int row = (location >= 1 && location <= 5) ? location - 1 : 5;
    // A list too short for the row gives an empty office and no access past its end.
    return row < offices.size() ? offices.at(row) : RegionalOffice();
}

// The order is fixed by officeForLocation(): the first five entries are for locations 1 to 5 and
// the sixth is for all others. Phone and fax texts include their label, and an office without a
// toll-free number has an empty string in that place.
QList<RegionalOffice> Settings::defaultOffices()
{
    // Placeholders; deployments put their offices into the settings file.
    return {
        { QStringLiteral("Zelto Lower Mainland"), QStringLiteral("100 Harbour Street"), QStringLiteral("Vancouver, BC V6B 1A1"),
          QStringLiteral("Phone: 604-555-0100"), QStringLiteral("Fax: 604-555-0101"), QStringLiteral("Toll Free:1-800-555-0100"),
          QStringLiteral("vancouver@zelto.example") },
        { QStringLiteral("Zelto Vancouver Island"), QStringLiteral("200 Government Street"), QStringLiteral("Victoria, BC V8W 1A1"),
          QStringLiteral("Phone: 250-555-0100"), QStringLiteral("Fax: 250-555-0101"), QStringLiteral("Toll Free:1-800-555-0200"),
          QStringLiteral("victoria@zelto.example") },
        { QStringLiteral("Zelto Puget Sound"), QStringLiteral("300 Pine Street"), QStringLiteral("Seattle, WA 98101"),
          QStringLiteral("Phone: 206-555-0100"), QStringLiteral("Fax: 206-555-0101"), QStringLiteral("Toll Free:1-800-555-0300"),
          QStringLiteral("seattle@zelto.example") },
        { QStringLiteral("Zelto Calgary"), QStringLiteral("400 Stephen Avenue"), QStringLiteral("Calgary, AB T2P 1A1"),
          QStringLiteral("Phone: 403-555-0100"), QStringLiteral("Fax: 403-555-0101"), QString(),
          QStringLiteral("calgary@zelto.example") },
        { QStringLiteral("Zelto Bay Area"), QStringLiteral("500 Market Street"), QStringLiteral("San Francisco, CA 94105"),
          QStringLiteral("Phone: 415-555-0100"), QStringLiteral("Fax: 415-555-0101"), QString(),
          QStringLiteral("sanfrancisco@zelto.example") },
        { QStringLiteral("Zelto California"), QStringLiteral("600 Broadway"), QStringLiteral("Los Angeles, CA 90013"),
          QStringLiteral("Phone: 213-555-0100"), QStringLiteral("Fax: 213-555-0101"), QString(),
          QStringLiteral("losangeles@zelto.example") },
    };
}
