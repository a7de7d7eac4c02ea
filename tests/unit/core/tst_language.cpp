// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/language.h"
#include "app/money.h"
#include "platform/privatestorage.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

// The language, the default locale and the storage directory are shared by the whole process, so
// each row ends by going back to English and removing the stored pick. The rules for choosing a
// language are checked from tables, the pick through a real file, and texts, dates and money after
// apply() has switched the process over. Rows that fall back to the system's language expect the
// tests to run with LC_ALL=C.UTF-8.
class tst_Language : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void systemLanguage_data();
    void systemLanguage();
    void choice_data();
    void choice();
    void storedChoice();
    void frenchTexts();
    void frenchMoney_data();
    void frenchMoney();
    void englishAgain();

private:
    // One folder for the whole run, which is why cleanup() has to remove the file with the pick.
    QTemporaryDir m_storage;
    // Owns what apply() returned. A QTranslator leaves the application when it is destroyed, so it
    // has to live for as long as the French texts are wanted. Null while English is in use.
    std::unique_ptr<QTranslator> m_translator;
};

void tst_Language::initTestCase()
{
    // A failure here stops the run before any test, so none goes on without its own folder.
    QVERIFY(m_storage.isValid());
    PrivateStorage::setDirectory(m_storage.path());
}

void tst_Language::cleanup()
{
    // apply() runs first, and the assignment then destroys the translator the test used.
    m_translator = Language::apply(QStringLiteral("en"));
    PrivateStorage::remove(QLatin1String(Language::ChoiceFileName));
}

void tst_Language::systemLanguage_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcMessages");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("language");
    const QStringList french {QStringLiteral("fr-CA"), QStringLiteral("fr")};
    const QStringList english {QStringLiteral("en-CA"), QStringLiteral("fr-CA")};
    QTest::newRow("Canadian French") << QByteArray() << QByteArray() << QByteArray("fr_CA.UTF-8") << french << "fr";
    // French further down the list does not count while English comes first.
    QTest::newRow("English first") << QByteArray() << QByteArray() << QByteArray("en_CA.UTF-8") << english << "en";
    // The test runs' setting: LANGUAGE (which the system's languages carry) is ignored.
    QTest::newRow("C with LANGUAGE=fr") << QByteArray("C.UTF-8") << QByteArray() << QByteArray("fr_CA.UTF-8") << french << "en";
    // LC_MESSAGES outranks LANG: POSIX gives English although both LANG and the list say French.
    QTest::newRow("POSIX messages") << QByteArray() << QByteArray("POSIX") << QByteArray("fr_CA.UTF-8") << french << "en";
    // LC_ALL outranks the rest, so the C in LANG has no effect here.
    QTest::newRow("LC_ALL over LANG") << QByteArray("fr_CA.UTF-8") << QByteArray() << QByteArray("C") << french << "fr";
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << QStringList() << "en";
    // A language without texts of its own falls back to English.
    QTest::newRow("another language") << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8")
                                      << QStringList {QStringLiteral("de-DE")} << "en";
}

void tst_Language::systemLanguage()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcMessages);
    QFETCH(QByteArray, lang);
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, language);
    // The variables are passed in as values, so the rows need not change the environment of the
    // process.
    QCOMPARE(Language::languageOf(lcAll, lcMessages, lang, uiLanguages), language);
}

void tst_Language::choice_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("normalized");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("system") << "" << "" << "en"; // LC_ALL=C.UTF-8 in the test runs
    QTest::newRow("English") << "en" << "en" << "en";
    QTest::newRow("French") << "fr" << "fr" << "fr";
    // Trimmed and lowered before it is compared, so " FR\n" becomes "fr".
    QTest::newRow("blanks and capitals") << " FR\n" << "fr" << "fr";
    // An unknown pick normalizes to the same empty text as the system's language, and so resolves
    // as that does.
    QTest::newRow("unknown") << "de" << "" << "en";
    // A pick has to be the bare language, although languageOf() accepts fr_CA.UTF-8 from the
    // environment.
    QTest::newRow("region given") << "fr_CA" << "" << "en";
}

void tst_Language::choice()
{
    QFETCH(QString, choice);
    QFETCH(QString, normalized);
    QFETCH(QString, resolved);
    QCOMPARE(Language::normalized(choice), normalized);
    QCOMPARE(Language::resolve(choice), resolved);
}

void tst_Language::storedChoice()
{
    // No value means that nothing was ever picked, which is different from the stored but empty
    // pick below.
    QCOMPARE(Language::storedChoice(), std::nullopt);
    QVERIFY(Language::storeChoice(QStringLiteral("fr")));
    QCOMPARE(Language::storedChoice(), std::optional<QString>(QStringLiteral("fr")));
    // "The system's language" is a pick of its own: it overrides the setting.
    QVERIFY(Language::storeChoice(QString()));
    QCOMPARE(Language::storedChoice(), std::optional<QString>(QString()));
    // An unknown word in the file reads as the system's language. It is still a pick, not a
    // missing one.
    QVERIFY(PrivateStorage::write(QLatin1String(Language::ChoiceFileName), "klingon"));
    QCOMPARE(Language::storedChoice(), std::optional<QString>(QString()));
}

void tst_Language::frenchTexts()
{
    m_translator = Language::apply(QStringLiteral("fr"));
    QVERIFY(m_translator);
    QVERIFY(Language::isFrench());
    QCOMPARE(Language::current(), QStringLiteral("fr"));
    QCOMPARE(QCoreApplication::translate("Main", "Cart"), QStringLiteral("Panier"));
    QCOMPARE(QCoreApplication::translate("SignInPage", "Sign In"), QStringLiteral("Se connecter"));
    // apply() also sets the default locale, which every QLocale() made without arguments uses from
    // then on.
    QCOMPARE(QLocale().language(), QLocale::French);
    const QDate thursday(2026, 4, 23);
    QCOMPARE(Language::formatDate(thursday, QStringLiteral("dddd d MMMM")), QStringLiteral("jeudi 23 avril"));
    // The short French names carry their own full stops, though the format has none.
    QCOMPARE(Language::formatDate(thursday, QStringLiteral("ddd d MMM yyyy")), QStringLiteral("jeu. 23 avr. 2026"));
    QCOMPARE(QLocale().toString(thursday, QLocale::LongFormat), QStringLiteral("jeudi 23 avril 2026"));
}

void tst_Language::frenchMoney_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("location");
    QTest::addColumn<QString>("text");
    QTest::newRow("Canadian") << 12.34 << 1 << QStringLiteral("12,34\u00a0$");
    QTest::newRow("Alberta") << 2.99 << 8 << QStringLiteral("2,99\u00a0$");
    // Both the thousands separator and the gap before the sign are no-break spaces, so an amount
    // is not split over two lines.
    QTest::newRow("thousands") << 1234.5 << 4 << QStringLiteral("1\u00a0234,50\u00a0$");
    QTest::newRow("US") << 2.99 << 3 << QStringLiteral("2,99\u00a0$\u00a0US");
    // Rounded to cents this is zero, and the minus sign has to go with the rounding: 0,00 and not
    // -0,00.
    QTest::newRow("negative zero") << -0.001 << 1 << QStringLiteral("0,00\u00a0$");
}

void tst_Language::frenchMoney()
{
    QFETCH(double, amount);
    QFETCH(int, location);
    QFETCH(QString, text);
    m_translator = Language::apply(QStringLiteral("fr"));
    QCOMPARE(Money::format(amount, location), text);
    // Of the locations in the table, 3 is the one in US dollars.
    QCOMPARE(Money::currencyCode(location), location == 3 ? QStringLiteral("USD") : QStringLiteral("CAD"));
}

void tst_Language::englishAgain()
{
    // French first, so that the checks below show it being undone and not merely a fresh start.
    m_translator = Language::apply(QStringLiteral("fr"));
    m_translator = Language::apply(QStringLiteral("en"));
    // The texts in the code are English already, so there is no translator to return.
    QVERIFY(!m_translator);
    QVERIFY(!Language::isFrench());
    QCOMPARE(QCoreApplication::translate("Main", "Cart"), QStringLiteral("Cart"));
    // English uses the C locale, which still gives the English day and month names checked below.
    QCOMPARE(QLocale().language(), QLocale::C);
    QCOMPARE(Money::format(12.34, 1), QStringLiteral("$12.34"));
    QCOMPARE(Language::formatDate(QDate(2026, 4, 23), QStringLiteral("dddd, MMMM d")), QStringLiteral("Thursday, April 23"));
}

// Translators and locales work with a QCoreApplication alone.
QTEST_GUILESS_MAIN(tst_Language)
#include "tst_language.moc"
