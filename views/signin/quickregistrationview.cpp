// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "quickregistrationview.h"

#include "app/language.h"
#include "app/servicechanges.h"
#include "platform/clock.h"
#include "services/resultdocument.h"
#include "services/utils.h"

#include <QVariantMap>

// Drives the registration form from field checks through a postal code lookup to the sign-up
// itself. The creation handler comes first, since it sets the customer record and the postal
// client that later steps need. Leaving the postal field or submitting starts a check, whose
// answer sets the location and delivery day that request() later carries. A submit without an
// answer for the current code is parked in m_submitWaiting, and postalCheckDone() replays it. The
// sign-up runs in a QuickSignup object, and showOutcome() brings its end back to the form.
bool QuickRegistrationView::isValidEmail(const QString &email)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9_]+([-+.'][A-Za-z0-9_]+)*@[A-Za-z0-9_]+([-.][A-Za-z0-9_]+)*"
                       "\\.[A-Za-z0-9_]+([-.][A-Za-z0-9_]+)*$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(email).hasMatch();
}

QuickRegistrationView::Check QuickRegistrationView::validate(const QString &firstName, const QString &lastName,
                                                             const QString &email, const QString &password,
                                                             const QString &confirmation,
                                                             const QString &postalCode)
{
    Check check;
    // Adds marker and message together, so equal positions in the two lists belong to the same
    // field. QT_TR_NOOP only marks the literals for translation; tr() here does the lookup.
    const auto mark = [&check](bool shown, const char *marker, const char *message) {
        if (!shown)
            return;
        check.markers << QLatin1String(marker);
        check.messages << tr(message);
    };
    mark(firstName.isEmpty(), "lblFirstNameError", QT_TR_NOOP("Please enter a First Name."));
    mark(lastName.isEmpty(), "lblLastNameError", QT_TR_NOOP("Please enter a Last Name."));
    mark(!isValidEmail(email), "lblEmailError", QT_TR_NOOP("Please enter an Email."));
    // Five characters fail, six pass. With both password fields empty, this test and the next one
    // each add a message.
    mark(password.size() < 6, "lblPasswordError", QT_TR_NOOP("Please enter a Password of at least 6 characters."));
    // An empty confirmation confirms nothing, also of an empty password.
    mark(password != confirmation || confirmation.isEmpty(), "lblPassword2Error",
         QT_TR_NOOP("Please enter the same password for confirmation."));
    mark(postalCode.isEmpty(), "lblPostalCodeZipError", QT_TR_NOOP("Please enter a Postal/Zip Code."));
    return check;
}

QVariantList QuickRegistrationView::whereYouList() const
{
    QVariantList out;
    for (const keyValue &kv : whereYou)
        out << QVariantMap {{QStringLiteral("key"), kv.key}, {QStringLiteral("value"), kv.value}};
    return out;
}

void QuickRegistrationView::setWhereYouIndex(int index)
{
    // -1 is accepted and clears the choice; with three entries the range is -1 to 2. An unchanged
    // index returns before the signal.
    if (index < -1 || index >= whereYou.size() || index == m_whereYouIndex)
        return;
    m_whereYouIndex = index;
    if (m_user)
        m_user->HowYouHeardKey = index >= 0 ? whereYou.at(index) : keyValue();
    Q_EMIT whereYouChanged();
}

void QuickRegistrationView::setMessages(const QStringList &markers, const QStringList &messages)
{
    m_shownMarkers = markers;
    m_errorArray = messages;
    Q_EMIT messagesChanged();
}

void QuickRegistrationView::setSubmitEnabled(bool enabled)
{
    if (m_submitEnabled == enabled)
        return;
    m_submitEnabled = enabled;
    Q_EMIT submitEnabledChanged();
}

void QuickRegistrationView::ensureClients()
{
    // Repeated calls keep the existing client. Without an app or session it stays null, and
    // startPostalCheck() then sends nothing.
    if (postalServiceZELTO || !app() || !session())
        return;
    postalServiceZELTO = makeClient(&ZELTO_Mobile::wsdlCheckPostalCodeZip);
}

void QuickRegistrationView::quickRegistrationView_contentCreationCompleteHandler()
{
    trackPageView(QStringLiteral("/QuickRegistration"));
    if (app())
        m_user = app()->user();
    if (!m_user)
        m_user = std::make_shared<zeltoUser>();
    ensureClients();
    // A sign-up sent from an earlier showing of this screen: its state or its outcome.
    if (app()) {
        if (QuickSignup *signup = ServiceChange::latest<QuickSignup>(app()); signup && signup->belongsToSession())
            follow(signup);
    }
}

// ---- the postal check

void QuickRegistrationView::txtPostal_focusOutHandler()
{
    if (!m_user || m_txtPostal.isEmpty())
        return;
    // The same code again while its check runs or after it answered: nothing new to ask.
    if (m_txtPostal == (m_checkRunning ? m_checkCode : m_answeredCode))
        return;
    startPostalCheck(m_txtPostal);
}

void QuickRegistrationView::startPostalCheck(const QString &code)
{
    if (!app() || !postalServiceZELTO)
        return;
    // The new number outdates calls still under way: if check 1 asks for one code and check 2 for
    // another, a late answer to 1 no longer matches and is dropped.
    ++m_checkNumber;
    m_checkCode = code;
    m_checkRunning = true;
    checkedAmericanService = false;
    app()->switchServers(app()->canServer);
    sendPostalCheck();
}

void QuickRegistrationView::sendPostalCheck()
{
    // Captured by value, so each answer is compared with the number its call was sent under. The
    // second host's call keeps the same number because it continues the same check.
    const quint64 number = m_checkNumber;
    SoapCall *call = Operations::CheckPostalCodeZip(*postalServiceZELTO, credentials(), m_checkCode);
    connect(call, &SoapCall::finished, this, [this, number](const QString &result) {
        if (number == m_checkNumber)
            checkPostalCode_resultHandler(result);
    });
    connect(call, &SoapCall::failed, this, [this, number](const SoapFault &fault) {
        if (number == m_checkNumber)
            checkPostalCode_faultHandler(fault);
    });
}

void QuickRegistrationView::checkPostalCode_resultHandler(const QString &result)
{
    if (!app() || !m_checkRunning)
        return;
    const Readers::PostalCheck check = Readers::postalCheck(ResultDocument::parse(result));
    // Each answer replaces the choices, served or not. The old index could point at a different
    // entry in the new list, so the selection is reset here and in the customer record.
    whereYou = check.sources;
    m_whereYouIndex = -1;
    if (m_user)
        m_user->HowYouHeardKey = keyValue();
    Q_EMIT whereYouChanged();
    if (check.isServed()) {
        m_lid = check.LID;
        m_deliveryDay = check.DeliveryDay;
        app()->setServersByLID(m_lid);
        if (m_user) {
            m_user->Location = check.LID;
            m_user->DeliveryDay = check.DeliveryDay;
        }
        // Only the postal check's own messages go: those of a submit meanwhile stay.
        QStringList markers = m_shownMarkers;
        QStringList messages = m_errorArray;
        // Messages are plain strings, so they are removed by comparing with the same translated
        // texts that were used to show them.
        markers.removeAll(QStringLiteral("lblPostalCodeZipError"));
        messages.removeAll(Language::translated("QuickRegistrationView", NotServedText));
        messages.removeAll(Language::translated("QuickRegistrationView", PostalFaultText));
        setMessages(markers, messages);
        postalCheckDone();
        return;
    }
    // The first refusal only moves the question to the US host. Returning before postalCheckDone()
    // keeps the check running and a parked submit waiting; the second refusal is final.
    if (!checkedAmericanService) {
        checkedAmericanService = true;
        app()->switchServers(app()->usServer);
        sendPostalCheck();
        return;
    }
    setMessages({QStringLiteral("lblPostalCodeZipError")}, {Language::translated("QuickRegistrationView", NotServedText)});
    Q_EMIT scrollToMessages();
    postalCheckDone();
}

void QuickRegistrationView::postalCheckDone()
{
    // These two fields must be set before the submit is replayed, or btnSubmit_clickHandler()
    // would find the check unfinished and park it again.
    m_checkRunning = false;
    m_answeredCode = m_checkCode;
    if (!m_submitWaiting)
        return;
    // Cleared first, since the click handler returns at once while it is set. The replay validates
    // again, because the fields may have changed during the wait.
    m_submitWaiting = false;
    if (app())
        app()->closeBusy();
    setSubmitEnabled(true);
    btnSubmit_clickHandler();
}

void QuickRegistrationView::checkPostalCode_faultHandler(const SoapFault &)
{
    if (!m_checkRunning)
        return;
    // Neither the host nor the location is known: nothing is sent, the form stays.
    m_checkRunning = false;
    // With no answered code, leaving the field or submitting asks again even for the same code. A
    // parked submit is dropped here, not replayed.
    m_answeredCode.clear();
    setMessages({QStringLiteral("lblPostalCodeZipError")}, {Language::translated("QuickRegistrationView", PostalFaultText)});
    Q_EMIT scrollToMessages();
    if (m_submitWaiting) {
        m_submitWaiting = false;
        if (app())
            app()->closeBusy();
        setSubmitEnabled(true);
    }
}

// ---- the sign-up

void QuickRegistrationView::copyInputs()
{
    if (!m_user)
        return;
    m_user->FirstName = m_txtFirstName;
    m_user->LastName = m_txtLastName;
    m_user->Email = m_txtEmail;
    m_user->Password = m_txtPassword;
    m_user->PostalCode = m_txtPostal;
}

void QuickRegistrationView::btnSubmit_clickHandler()
{
    if (!app() || !m_user || signupRunning() || m_submitWaiting)
        return;
    copyInputs();
    m_user->GC_PromoCode = m_txtPromoCode;
    const Check check = validate(m_txtFirstName, m_txtLastName, m_txtEmail, m_txtPassword, m_txtConfirmPassword,
                                 m_txtPostal);
    if (!check.messages.isEmpty()) {
        setMessages(check.markers, check.messages);
        Q_EMIT scrollToMessages();
        return;
    }
    // The sign-up goes where the postal check of this code leads: wait for it, or ask.
    if (m_checkRunning || m_answeredCode != m_txtPostal) {
        // A running check for the same code is joined, not restarted. If the field has changed
        // since, a new check starts and the older answer is ignored.
        if (!m_checkRunning || m_checkCode != m_txtPostal)
            startPostalCheck(m_txtPostal);
        m_submitWaiting = true;
        setMessages({}, {});
        // Matched by closeBusy() in postalCheckDone() or in the fault handler, whichever ends the
        // wait.
        app()->openBusy();
        setSubmitEnabled(false);
        return;
    }
    setMessages({}, {});
    // The session signs up: the answer lands, the customer is signed in and Home comes
    // after this screen is gone (a tab change); a screen made again shows how it ended.
    QuickSignup *signup = makeSignup();
    // Disabled before the start, so that a failure reported from then on can enable the button
    // again through showOutcome().
    setSubmitEnabled(false);
    signup->start(request());
}

QuickSignup::Request QuickRegistrationView::request() const
{
    QuickSignup::Request r;
    r.record = m_user;
    // Location and delivery day come from the last served postal check, not from the form; m_lid
    // is 1 until then.
    r.lid = m_lid;
    r.deliveryDay = m_deliveryDay;
    r.firstName = m_txtFirstName;
    r.lastName = m_txtLastName;
    r.email = m_txtEmail;
    r.password = m_txtPassword;
    r.postalCode = m_txtPostal;
    return r;
}

QuickSignup *QuickRegistrationView::makeSignup()
{
    auto *signup = new QuickSignup(app(), session(), controller());
    // The callback captures the frame rather than this screen, so it does not depend on the screen
    // still existing. The QPointer turns null if the frame is destroyed.
    QPointer<TabFrame> f = frame();
    signup->afterSuccess = [f]() -> QStringList {
        if (f)
            f->setSelectedIndex(ZELTO_Mobile::HOME_TAB);
        return {};
    };
    follow(signup);
    return signup;
}

bool QuickRegistrationView::signupRunning() const
{
    return m_signup && m_signup->sending();
}

void QuickRegistrationView::follow(QuickSignup *signup)
{
    // Following the same sign-up twice would connect the signal twice and show its outcome twice.
    if (!signup || signup == m_signup)
        return;
    m_signup = signup;
    connect(signup, &ServiceChange::finished, this, &QuickRegistrationView::showOutcome);
    setSubmitEnabled(!signup->sending());
    // A sign-up that ended before the connection was made will not report that end again, so its
    // outcome is shown directly.
    if (!signup->sending())
        showOutcome();
}

void QuickRegistrationView::showOutcome()
{
    QuickSignup *signup = m_signup;
    if (!signup || signup->sending())
        return;
    if (signup->state() == ServiceChange::State::Succeeded) {
        // Registered: nothing is sent from this form again.
        setSubmitEnabled(false);
    } else {
        // The outcome's messages come without field markers, so markers left from earlier checks
        // disappear.
        setMessages({}, signup->messages());
        Q_EMIT scrollToMessages();
        setSubmitEnabled(true);
    }
    signup->shown();
}

void QuickRegistrationView::quickFullSignup_resultHandler(const QString &result)
{
    if (!app())
        return;
    // An answer with no sign-up being sent gets one prepared from the current inputs. makeSignup()
    // sets m_signup through follow(), which the call below relies on.
    if (!signupRunning()) {
        copyInputs();
        makeSignup()->prepare(request());
    }
    m_signup->answer(result);
}

void QuickRegistrationView::quickFullSignup_faultHandler(const SoapFault &)
{
    if (!app())
        return;
    // Same preparation as for a result; the fault's details are not passed on.
    if (!signupRunning()) {
        copyInputs();
        makeSignup()->prepare(request());
    }
    m_signup->fault();
}
