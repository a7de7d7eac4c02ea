// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

class ZELTO_Mobile;

/// How long is left to change the order of the selected delivery date, for the banner
/// of the welcome, catalogue and cart screens ("2 h 14 min left to change Thursday's
/// order").
///
/// It reads the deadline watch's own deadline (`selectedDeadline`) and clock
/// (Clock::now()), so the banner and the watch's pop-ups never disagree. The time left
/// is real elapsed time (a change to or from daylight saving time counts as it is) and
/// is rounded down, so the banner never promises a minute that is not there:
/// - a day or more: days and whole hours ("2 days 3 h left ..."),
/// - under a day: hours and minutes; under an hour: minutes, drawn as a warning,
/// - the last minute: "Less than a minute left ...".
/// The delivery day is named by its weekday when it is within the coming six days, and
/// by its date further on, where a weekday alone would be ambiguous. Nothing is shown
/// without a signed-in customer, without a selected date or deadline, or from the
/// deadline on; after the watch's roll-over the banner counts down to the new date.
class DeadlineCountdown : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool warning READ warning NOTIFY warningChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    /// The banner turns into a warning when less than this is left.
    static constexpr qint64 WarningMsecs = 60LL * 60 * 1000;

    struct State
    {
        bool shown = false;
        bool warning = false;
        QString text;
        /// Milliseconds from now to the first moment with another text; -1 when time
        /// alone changes nothing any more.
        qint64 nextChangeMsecs = -1;
    };

    /// Follows `app` (not owned); evaluates at once.
    explicit DeadlineCountdown(ZELTO_Mobile *app, QObject *parent = nullptr);

    /// The banner for a moment, a delivery date and its deadline, in the language shown.
    [[nodiscard]] static State evaluate(const QDateTime &now, const QDateTime &deliveryDate,
                                        const QDateTime &deadline);
    /// "2 days 3 h", "2 h 14 min", "5 min", "Less than a minute" for whole minutes left.
    [[nodiscard]] static QString durationText(qint64 minutes);

    [[nodiscard]] QString text() const { return m_state.text; }
    [[nodiscard]] bool warning() const { return m_state.warning; }
    [[nodiscard]] bool shown() const { return m_state.shown; }

public Q_SLOTS:
    /// Evaluates again for Clock::now() and waits for the next change of the text.
    void refresh();

Q_SIGNALS:
    void textChanged();
    void warningChanged();
    void shownChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ZELTO_Mobile *m_app;
    QTimer m_tick;
    State m_state;
};
