// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The colours and text sizes of the pages: every text and background pair that Brand
// defines reads at 4.5:1 (3:1 for large text) in both themes, the theme follows the setting
// or the system, text sizes follow fontScale, and no page colours or sizes its texts
// outside Brand.
#include "app/frame/appearance.h"
#include "app/settings.h"
#include "platform/systemappearance.h"

#include <QColor>
#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QJSValue>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <cmath>
#include <memory>

// Loads the Zelto QML module into a fresh engine for a given theme and font scale, then reads the
// Brand object back through the meta-object system. The data functions turn Brand's token maps, or
// the QML source files on disk, into one row per case, and the test functions judge each row. The
// appearance, engine and holder object are shared members: make() replaces the first two, brand()
// keeps the third, and cleanup() drops them in dependency order. The colour arithmetic at the top
// works without any of this state.
Q_IMPORT_QML_PLUGIN(ZeltoPlugin)

namespace {
// Undoes the sRGB transfer curve for one component in the range 0 to 1: linear near black, a power
// curve above. For example 0x20 is 0.125 and gives about 0.014, while 0xF0 is 0.941 and gives
// about 0.871.
double channel(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1, black gives 0 and a grey gives the value of its
// single channel. Alpha is ignored, which is why contrast() checks for opaque colours first.
double luminance(const QColor &c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

/// The contrast ratio of two opaque colours as WCAG 2 defines it (1 to 21).
double contrastRatio(const QColor &a, const QColor &b)
{
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, equal colours give 1, and #F0F0F0 on #202020 gives about 0.921
    // / 0.064 = 14.3.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A QML property that holds a JavaScript object or array can arrive wrapped in a QJSValue.
// Unwrapping it here lets the callers use toMap() and toList() in either case.
QVariant plain(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<QJSValue>() ? v.value<QJSValue>().toVariant() : v;
}

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    p.setColor(QPalette::Base, QColor(0x18, 0x18, 0x18));
    p.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    return p;
}

// The macro has to expand to a string literal, because QStringLiteral is applied to it directly.
// noLiterals_data() appends directories that start with a slash.
const QString SourceDir = QStringLiteral(ZELTO_SOURCE_DIR);
} // namespace

class tst_Theme : public QObject
{
    Q_OBJECT

    std::unique_ptr<Appearance> m_appearance;
    // Declared after the appearance and before the holder: members are destroyed in reverse order,
    // so the engine goes before the appearance its QML reads.
    std::unique_ptr<QQmlEngine> m_engine;

    /// An engine whose Appearance has these settings; made from `qml` (imports Zelto).
    std::unique_ptr<QObject> make(const QString &theme, const QString &fontScale, const QByteArray &qml)
    {
        // The old engine has to go before m_appearance is replaced below, or its QML could still
        // refer to a destroyed Appearance.
        m_engine.reset();
        Settings settings;
        settings.theme = theme;
        settings.fontScale = fontScale;
        m_appearance = std::make_unique<Appearance>(settings);
        // Published before the engine exists, so that QML finds this appearance from its first
        // evaluation. Only the raw pointer is passed; m_appearance stays the owner.
        Appearance::publish(m_appearance.get());
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(m_engine.get());
        // The caller's text holds only the root object, since both imports are put in front of it.
        // If it does not compile or create, the errors are logged and the result is null, which
        // callers have to check.
        component.setData("import QtQuick\nimport Zelto\n" + qml, QUrl(QStringLiteral("qrc:/tst_theme.qml")));
        std::unique_ptr<QObject> object(component.create());
        if (!object)
            qWarning() << component.errorString();
        return object;
    }
    // Reaches Brand through a property of a small holder object. An omitted fontScale leaves the
    // setting empty, the case fontScale_data() calls the system's. Use the returned pointer only
    // until the next make() or cleanup(), as both destroy the engine.
    QObject *brand(const QString &theme, const QString &fontScale = QString())
    {
        m_holder = make(theme, fontScale, "QtObject { readonly property QtObject brand: Brand }");
        return m_holder ? m_holder->property("brand").value<QObject *>() : nullptr;
    }
    std::unique_ptr<QObject> m_holder;

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row. The object goes first, then
    // its engine, then the appearance; the default palette is restored so that a dark one from
    // theme() does not reach the next row.
    void cleanup()
    {
        m_holder.reset();
        m_engine.reset();
        m_appearance.reset();
        QGuiApplication::setPalette(QPalette());
    }

    // Every pair of Brand.textPairs in both sets; a list token (the category tints) stands
    // for each of its colours.
    void contrast_data()
    {
        QTest::addColumn<QString>("textColour");
        QTest::addColumn<QString>("backgroundColour");
        QTest::addColumn<double>("minimum");
        for (const QString &theme : { QStringLiteral("light"), QStringLiteral("dark") }) {
            QObject *b = brand(theme);
            QVERIFY(b);
            const QVariantMap set = plain(b->property(theme == QLatin1String("dark") ? "darkSet" : "lightSet")).toMap();
            const QVariantList pairs = plain(b->property("textPairs")).toList();
            // Guards against an empty or unreadable list, which would otherwise yield no rows and
            // let the contrast test pass without checking anything.
            QVERIFY(pairs.size() > 20);
            for (const QVariant &p : pairs) {
                const QVariantMap pair = p.toMap();
                const QString textToken = pair.value(QStringLiteral("ink")).toString();
                const QString onToken = pair.value(QStringLiteral("on")).toString();
                const bool large = pair.value(QStringLiteral("large")).toBool();
                // Makes a single colour a list of one, so the loops below treat both kinds alike.
                // A token missing from the set becomes one invalid value, whose empty string then
                // fails the isValid() check in contrast().
                const auto colours = [&set](const QString &token) {
                    const QVariant v = set.value(token);
                    return v.typeId() == QMetaType::QVariantList ? v.toList() : QVariantList { v };
                };
                const QVariantList texts = colours(textToken), backs = colours(onToken);
                for (qsizetype i = 0; i < texts.size(); ++i) {
                    for (qsizetype j = 0; j < backs.size(); ++j) {
                        // The index appears only for list tokens: a list of three texts on a
                        // single background gives three rows, marked [0] to [2] after the text
                        // token.
                        const QString name = QStringLiteral("%1: %2%3 on %4%5")
                                                 .arg(theme, textToken,
                                                      texts.size() > 1 ? QStringLiteral("[%1]").arg(i) : QString(),
                                                      onToken, backs.size() > 1 ? QStringLiteral("[%1]").arg(j) : QString());
                        QTest::newRow(qPrintable(name)) << texts.at(i).toString() << backs.at(j).toString()
                                                        << (large ? 3.0 : 4.5);
                    }
                }
            }
        }
        // Called by hand because the rows hold plain strings and no longer need the engine made
        // for the last theme.
        cleanup();
    }
    void contrast()
    {
        QFETCH(QString, textColour);
        QFETCH(QString, backgroundColour);
        QFETCH(double, minimum);
        const QColor text(textColour), back(backgroundColour);
        QVERIFY2(text.isValid() && back.isValid(), "a token of the pair is not in the set");
        QCOMPARE(text.alpha(), 255);
        QCOMPARE(back.alpha(), 255);
        const double ratio = contrastRatio(text, back);
        qInfo("%s on %s: %.2f:1", qPrintable(textColour), qPrintable(backgroundColour), ratio);
        QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1:1, below %2:1").arg(ratio, 0, 'f', 2).arg(minimum)));
    }

    // Both sets name the same tokens, and Brand's colours are the set of its theme.
    void setsMatch()
    {
        for (const QString &theme : { QStringLiteral("light"), QStringLiteral("dark") }) {
            QObject *b = brand(theme);
            QVERIFY(b);
            const QVariantMap light = plain(b->property("lightSet")).toMap();
            const QVariantMap dark = plain(b->property("darkSet")).toMap();
            // QVariantMap keeps its keys sorted, so this compares the names alone, whatever order
            // the sets declare them in.
            QCOMPARE(light.keys(), dark.keys());
            const QVariantMap &set = theme == QLatin1String("dark") ? dark : light;
            int compared = 0;
            for (auto it = set.cbegin(); it != set.cend(); ++it) {
                const QVariant shown = b->property(qPrintable(it.key()));
                // Tokens that Brand does not expose as a single colour, such as lists, are
                // skipped. The count below makes sure that skipping did not empty the check.
                if (shown.metaType() != QMetaType::fromType<QColor>())
                    continue;
                QCOMPARE(shown.value<QColor>(), QColor(it.value().toString()));
                ++compared;
            }
            QVERIFY(compared > 20);
        }
    }

    void theme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<bool>("dark");
        QTest::newRow("system, light") << "system" << false << false;
        QTest::newRow("system, dark") << "system" << true << true;
        QTest::newRow("light forced on a dark system") << "light" << true << false;
        QTest::newRow("dark forced on a light system") << "dark" << false << true;
    }
    void theme()
    {
        QFETCH(QString, theme);
        QFETCH(bool, systemDark);
        QFETCH(bool, dark);
        // Set before brand(), so the Appearance is constructed with this system palette already in
        // place.
        QGuiApplication::setPalette(systemDark ? darkPalette() : QPalette());
        QObject *b = brand(theme);
        QVERIFY(b);
        QCOMPARE(m_appearance->dark(), dark);
        QCOMPARE(b->property("dark").toBool(), dark);
        const QVariantMap set = plain(b->property(dark ? "darkSet" : "lightSet")).toMap();
        QCOMPARE(b->property("background").value<QColor>(), QColor(set.value(QStringLiteral("background")).toString()));
        QCOMPARE(b->property("text").value<QColor>(), QColor(set.value(QStringLiteral("text")).toString()));

        // The system turns the other way while the app runs: only "system" follows.
        QGuiApplication::setPalette(systemDark ? QPalette() : darkPalette());
        // For "system, dark" the palette turns light and the expected value becomes false; for
        // "light" and "dark" it stays what it was.
        const bool after = theme == QLatin1String("system") ? !dark : dark;
        // Polls with the event loop running, because the palette change may reach Brand only after
        // events are processed.
        QTRY_COMPARE(b->property("dark").toBool(), after);
        const QVariantMap now = plain(b->property(after ? "darkSet" : "lightSet")).toMap();
        QCOMPARE(b->property("background").value<QColor>(), QColor(now.value(QStringLiteral("background")).toString()));
    }

    void fontScale_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<double>("scale"); // 0: the system's
        QTest::newRow("the system's") << "" << 0.0;
        QTest::newRow("default") << "1" << 1.0;
        QTest::newRow("twice") << "2" << 2.0;
        QTest::newRow("smaller") << "0.75" << 0.75;
        QTest::newRow("three times") << "3" << 3.0;
    }
    void fontScale()
    {
        QFETCH(QString, setting);
        QFETCH(double, scale);
        // The row cannot know the system's scale, so the expected value is worked out here, with
        // the same limits the app is expected to apply.
        if (scale == 0) {
            const SystemAppearance system;
            scale = std::clamp(system.fontScale(), Settings::MinFontScale, Appearance::MaxSystemFontScale);
        }
        // The root is an Item because a bare QtObject cannot take the button as a child.
        m_holder = make(QStringLiteral("light"), setting,
                        "Item { property QtObject brand: Brand; PrimaryButton { objectName: \"button\"; text: \"Sign In\" } }");
        QVERIFY(m_holder);
        auto *b = m_holder->property("brand").value<QObject *>();
        QCOMPARE(b->property("fontScale").toDouble(), scale);
        QVariant sized;
        // A QML function without type annotations takes and returns QVariant, so both arguments
        // have to be declared that way. At 0.75 the size 15 becomes 11.25 and is expected as 11.
        QVERIFY(QMetaObject::invokeMethod(b, "font", Q_RETURN_ARG(QVariant, sized), Q_ARG(QVariant, 15)));
        QCOMPARE(sized.toInt(), int(std::lround(15 * scale)));
        // A control's own text size: the primary button is 16 px at the default size.
        auto *button = m_holder->findChild<QObject *>(QStringLiteral("button"));
        QVERIFY(button);
        QCOMPARE(button->property("font").value<QFont>().pixelSize(), int(std::lround(16 * scale)));
        // The title bar grows with its title.
        QVERIFY(b->property("titleBarHeight").toInt() >= int(std::lround(18 * scale)) + 30);
    }

    // A page that colours or sizes a text itself escapes the contrast table and the text
    // size: every colour and text size of the frame and the screens comes from Brand.
    void noLiterals_data()
    {
        QTest::addColumn<QString>("file");
        int files = 0;
        for (const QString &dir : { QStringLiteral("/app/frame"), QStringLiteral("/views") }) {
            QDirIterator it(SourceDir + dir, { QStringLiteral("*.qml") }, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                // Brand is the one place where literal colours and sizes belong.
                if (path.endsWith(QLatin1String("/Brand.qml")))
                    continue;
                QTest::newRow(qPrintable(path.mid(SourceDir.size() + 1))) << path;
                ++files;
            }
        }
        // Fails if the source directory is wrong or the pages have moved, instead of passing with
        // few or no files.
        QVERIFY(files > 30);
    }
    void noLiterals()
    {
        QFETCH(QString, file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        static const QRegularExpression hex(QStringLiteral("\"#[0-9A-Fa-f]{3,8}\""));
        static const QRegularExpression function(QStringLiteral("\\bQt\\.(rgba|rgb|hsla|hsva|hsl|hsv|lighter|darker|tint|color)\\s*\\("));
        static const QRegularExpression word(QStringLiteral("\"([A-Za-z]+)\""));
        // Matches names ending in color or Color, such as border.color, and attached Material
        // properties, each followed by a colon.
        static const QRegularExpression colourProperty(QStringLiteral("([cC]olor|Material\\.\\w+)\\s*:"));
        // Catches only values that start with a digit or a dot: font.pixelSize: 14 is found, a
        // call such as Brand.font(14) is not.
        static const QRegularExpression size(QStringLiteral("\\bfont\\.(pixelSize|pointSize)\\s*:\\s*[0-9.]"));
        static const QStringList names = QColor::colorNames();
        QStringList found;
        int lineNumber = 0;
        while (!f.atEnd()) {
            ++lineNumber;
            QString line = QString::fromUtf8(f.readLine());
            // Cuts the line at its comment, so that a colour mentioned there does not count.
            const qsizetype comment = line.indexOf(QLatin1String("//"));
            if (comment >= 0)
                line.truncate(comment);
            bool literal = hex.match(line).hasMatch() || function.match(line).hasMatch() || size.match(line).hasMatch();
            // Colour names are also ordinary words, so a quoted "red" counts only on a line that
            // sets a colour property. The name list is lower case, hence toLower() below.
            if (!literal && colourProperty.match(line).hasMatch()) {
                for (auto m = word.globalMatch(line); m.hasNext();) {
                    if (names.contains(m.next().captured(1).toLower()))
                        literal = true;
                }
            }
            if (literal)
                found << QStringLiteral("%1: %2").arg(lineNumber).arg(line.trimmed());
        }
        // Matches are collected over the whole file first, so one failure lists every line found,
        // with its number.
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("colours or text sizes not from Brand:\n") + found.join(u'\n')));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// below, after the definition.
QTEST_MAIN(tst_Theme)
#include "tst_theme.moc"
