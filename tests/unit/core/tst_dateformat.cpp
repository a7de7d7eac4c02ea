// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The app's date and time styles in both languages.
#include "app/dateformat.h"
#include "app/language.h"

#include <QTest>
#include <QTranslator>
#include <memory>

using Style = DateFormat::Style;
// Lets a Style travel through QVariant, which addColumn and QFETCH need for the style column.
Q_DECLARE_METATYPE(DateFormat::Style)

class tst_DateFormat : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTranslator> m_translator;

private Q_SLOTS:
    // The language is shared by the whole process, so the last row's choice is replaced by English
    // once all tests have run.
    void cleanupTestCase() { m_translator = Language::apply(QStringLiteral("en")); }

    void styles_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<Style>("style");
        QTest::addColumn<QString>("text");

        // Built without a time zone, these are local times, so the expected texts hold wherever
        // the test runs.
        const QDateTime tuesday(QDate(2027, 1, 5), QTime(15, 10));
        const QDateTime morning(QDate(2026, 12, 29), QTime(9, 5));
        const QDateTime midnight(QDate(2026, 5, 12), QTime(0, 0));
        const QDateTime noon(QDate(2026, 5, 12), QTime(12, 0));

        QTest::newRow("en long") << "en" << tuesday << Style::Long << "Tuesday, January 5, 2027";
        QTest::newRow("fr long") << "fr" << tuesday << Style::Long << "mardi 5 janvier 2027";
        QTest::newRow("en short") << "en" << tuesday << Style::Short << "Tue, Jan 5";
        // French has no comma and puts a full stop after the shortened weekday and month.
        QTest::newRow("fr short") << "fr" << tuesday << Style::Short << "mar. 5 janv.";
        QTest::newRow("en short, December") << "en" << morning << Style::Short << "Tue, Dec 29";
        QTest::newRow("fr short, December") << "fr" << morning << Style::Short << "mar. 29 déc.";
        QTest::newRow("en time, afternoon") << "en" << tuesday << Style::Time << "3:10 p.m.";
        QTest::newRow("fr time, afternoon") << "fr" << tuesday << Style::Time << "15 h 10";
        // English writes the hour without a leading zero, 9:05, where French pads it to two
        // digits, 09 h 05.
        QTest::newRow("en time, morning") << "en" << morning << Style::Time << "9:05 a.m.";
        QTest::newRow("fr time, morning") << "fr" << morning << Style::Time << "09 h 05";
        // On the 12-hour clock hour 0 reads as 12 a.m. and hour 12 as 12 p.m.; a plain hour modulo
        // 12 would print 0:00 for both.
        QTest::newRow("en time, midnight") << "en" << midnight << Style::Time << "12:00 a.m.";
        QTest::newRow("en time, noon") << "en" << noon << Style::Time << "12:00 p.m.";
        QTest::newRow("fr time, midnight") << "fr" << midnight << Style::Time << "00 h 00";
        QTest::newRow("en deadline") << "en" << QDateTime(QDate(2027, 1, 4), QTime(14, 10)) << Style::Deadline
                                     << "Monday, January 4, 2027 at 2:10 p.m.";
        QTest::newRow("fr deadline") << "fr" << QDateTime(QDate(2027, 1, 4), QTime(14, 10)) << Style::Deadline
                                     << "lundi 4 janvier 2027 à 14 h 10";
        QTest::newRow("en weekday") << "en" << tuesday << Style::Weekday << "Tuesday";
        QTest::newRow("fr weekday") << "fr" << tuesday << Style::Weekday << "mardi";
        // An invalid date gives empty text in either language, with no stray "at" or "à" from the
        // deadline style.
        QTest::newRow("en nothing") << "en" << QDateTime() << Style::Long << "";
        QTest::newRow("fr nothing") << "fr" << QDateTime() << Style::Deadline << "";
    }

    void styles()
    {
        QFETCH(QString, language);
        QFETCH(QDateTime, when);
        QFETCH(Style, style);
        QFETCH(QString, text);
        // The translator has to be kept: a QTranslator that is destroyed takes its texts out of
        // the application.
        m_translator = Language::apply(language);
        // Checked first, so that a language that did not take effect fails here and not as a
        // puzzling difference in the text.
        QCOMPARE(Language::current(), language);
        QCOMPARE(DateFormat::format(when, style), text);
    }

    /// The style of a moment is that of its local date: a deadline given in UTC reads as
    /// the local day and time.
    void localTimeOfAMoment()
    {
        m_translator = Language::apply(QStringLiteral("en"));
        const QDateTime local(QDate(2027, 1, 4), QTime(15, 10));
        // Both sides are the same moment, so any difference comes from formatting the UTC fields
        // without converting them to local time.
        QCOMPARE(DateFormat::format(local.toUTC(), Style::Deadline), DateFormat::format(local, Style::Deadline));
        // The day can differ too: at UTC-10, 15:10 on January 4 is already 01:10 on January 5 in
        // UTC.
        QCOMPARE(DateFormat::format(local.toUTC(), Style::Long), QStringLiteral("Monday, January 4, 2027"));
    }
};

QTEST_GUILESS_MAIN(tst_DateFormat)
#include "tst_dateformat.moc"
