// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "appinstance.h"

#include "app/deadlinereminder.h"
#include "app/deadlinecountdown.h"
#include "app/connectionwatch.h"
#include "app/frame/appearance.h"
#include "app/frame/bundledpictures.h"
#include "app/frame/navigator.h"
#include "app/frame/picturecache.h"
#include "app/frame/productpictures.h"
#include "app/frame/shoppingsingletons.h"
#include "app/frame/singletons.h"
#include "app/frame/tabframe.h"
#include "app/language.h"
#include "app/signincontroller.h"
#include "app/zeltomobile.h"
#include "platform/analyticstracker.h"
#include "platform/answercache.h"
#include "platform/applifecycle.h"
#include "platform/credentialstore.h"
#include "platform/deviceinfo.h"
#include "platform/networkmonitor.h"
#include "platform/notifier.h"
#include "platform/privatestorage.h"
#include "platform/urlopener.h"
#include "services/soap.h"

#include <QDirIterator>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QTranslator>

AppInstance::AppInstance(const Options &options, QObject *parent)
    : QObject(parent), m_options(options)
{
    Q_ASSERT(options.credentials && options.urlOpener && options.deviceInfo);
    // Before anything makes a text: the customer's pick, else the setting, else the system.
    m_translator = Language::apply(Language::resolve(Language::storedChoice().value_or(options.settings.language)));
    // Queued: the tap that picked the language ends before its control is made anew.
    connect(LanguageEvents::instance(), &LanguageEvents::chosen, this, &AppInstance::applyLanguage,
            Qt::QueuedConnection);
    m_appearance = std::make_unique<Appearance>(options.settings);
    Appearance::publish(m_appearance.get());
    m_answers = std::make_unique<AnswerCache>(PrivateStorage::filePath(QStringLiteral("answer-cache")));
    m_session = std::make_unique<SoapSession>();
    m_session->setAnswerCache(m_answers.get());
    m_session->setCallTimeoutMs(options.settings.callTimeoutMs());
    QString caError;
    if (!options.settings.extraCaCertificates.isEmpty()
        && !m_session->setExtraCaCertificates(options.settings.extraCaCertificates, &caError))
        m_errors << caError;
    m_app = std::make_unique<ZELTO_Mobile>(options.settings);
    const bool android = options.deviceInfo->runtimeVersion().startsWith(QLatin1String("AND"));
    m_frame = std::make_unique<TabFrame>(m_app.get(), android);
    m_frame->createFirstScreens();
    m_signIn = std::make_unique<SignInController>(m_app.get(), m_session.get(), options.credentials);
    connect(m_signIn.get(), &SignInController::ordersLoaded, m_frame.get(), &TabFrame::showSignedInHome);
    connect(m_signIn.get(), &SignInController::ordersNotLoaded, m_frame.get(), &TabFrame::alertOrdersNotLoadedRequested);
    m_lifecycle = std::make_unique<AppLifecycle>();
    // The banner's countdown lives and goes with the session it reads.
    auto *countdown = new DeadlineCountdown(m_app.get(), m_app.get());
    connect(m_lifecycle.get(), &AppLifecycle::resumed, countdown, &DeadlineCountdown::refresh);

    Notifier *notifier = options.notifier;
    if (!notifier) {
        m_ownNotifier = std::make_unique<DesktopNotifier>(QStringLiteral("Zelto Mobile"),
                                                          DeadlineReminder::actionLabel());
        notifier = m_ownNotifier.get();
    }
    m_reminder = std::make_unique<DeadlineReminder>(m_app.get(), notifier);
    connect(m_lifecycle.get(), &AppLifecycle::suspending, m_reminder.get(), &DeadlineReminder::enterBackground);
    connect(m_lifecycle.get(), &AppLifecycle::resumed, m_reminder.get(), &DeadlineReminder::enterForeground);
    connect(m_reminder.get(), &DeadlineReminder::cartRequested, this, &AppInstance::showCart);
    m_connectionWatch = std::make_unique<ConnectionWatch>(m_app.get(), m_session.get());
    connect(m_lifecycle.get(), &AppLifecycle::resumed, m_connectionWatch.get(), &ConnectionWatch::recheck);

    publishSingleton(m_app.get());
    publishSingleton(m_frame.get());
    publishSingleton(m_session.get());
    publishSingleton(m_signIn.get());
    publishSingleton(options.credentials);
    publishSingleton(options.urlOpener);
    publishSingleton(countdown);
    // Order again and favourites go with the session they change.
    publishSingleton(new OrderAgain(*m_app, m_session.get(), m_app.get()));
    publishSingleton(new Favourites(*m_app, m_app.get()));
}

// The resets spell out an order that differs from the plain reverse of the members: users go
// before what they use, with the session after the app, the sign-in and the connection watch.
// Members not named here follow in reverse order of declaration, the translator last.
AppInstance::~AppInstance()
{
    // The QML first: pages still refer to the session objects while they go.
    m_engine.reset();
    m_reminder.reset();
    m_connectionWatch.reset();
    m_signIn.reset();
    m_frame.reset();
    // Also deletes the countdown, which is a child of this object.
    m_app.reset();
    m_session.reset();
}

// Null before start(), after a failed load, and when the first root object is not a window, so
// callers have to test the result.
QQuickWindow *AppInstance::window() const
{
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
}

void AppInstance::applyLanguage(const QString &choice)
{
    const QString language = Language::resolve(choice);
    if (language == Language::current())
        return;
    // The new translation is in before the old one goes, so no text falls back meanwhile.
    m_translator = Language::apply(language);
    // The units' own texts first, so that the pages read them when their bindings rerun.
    Q_EMIT LanguageEvents::instance()->changed();
    if (auto *desktop = dynamic_cast<DesktopNotifier *>(m_ownNotifier.get()))
        desktop->setActionLabel(DeadlineReminder::actionLabel());
    if (m_engine)
        m_engine->retranslate();
}

void AppInstance::showCart()
{
    m_frame->setSelectedIndex(ZELTO_Mobile::CART_TAB);
    if (QQuickWindow *win = window()) {
        win->show();
        win->raise();
        win->requestActivate();
    }
}

bool AppInstance::start()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_pictureAccess = std::make_unique<PictureNetworkFactory>(
        PictureNetworkFactory::directoryFor(m_options.settings.storageDirectory));
    m_engine->setNetworkAccessManagerFactory(m_pictureAccess.get());
    BundledPictureProvider::addTo(m_engine.get());
    ProductPictureProvider::addTo(m_engine.get());
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    connect(m_engine.get(), &QQmlApplicationEngine::warnings, this, [this](const QList<QQmlError> &warnings) {
        for (const QQmlError &w : warnings)
            m_errors << w.toString();
    });
    // The frame's types are compiled first (the engine keeps them); then the first screen's
    // page is compiled on the engine's loader thread while the UI thread builds the frame.
    const QUrl frameUrl(QStringLiteral("qrc:/Zelto/Main.qml"));
    (void)QQmlComponent(m_engine.get(), frameUrl);
    auto *firstPage = new QQmlComponent(m_engine.get(), m_engine.get());
    firstPage->loadUrl(m_frame->navigator(ZELTO_Mobile::LOGIN_TAB)->topPageUrl(), QQmlComponent::Asynchronous);
    if (m_options.returningCustomer)
        m_signIn->fetchSignInDescriptionAhead();
    m_engine->load(frameUrl);
    QQuickWindow *win = window();
    if (!win) {
        m_errors << QStringLiteral("the frame did not load");
        return false;
    }
    creationComplete();
    // A screen that is left goes with its items; the decoded pictures and cached render
    // data that Qt keeps beyond that (up to a few MB) go once the next screen is up.
    for (int i = 0; i < TabFrame::TabCount; ++i) {
        connect(m_frame->navigator(i), &Navigator::stackChanged, win, [win] {
            QTimer::singleShot(0, win, [win] { win->releaseResources(); });
        });
    }
    if (win->isVisible())
        firstShown();
    else
        connect(win, &QWindow::visibleChanged, this, [this](bool visible) {
            if (visible)
                firstShown();
        });
    return true;
}

void AppInstance::firstShown()
{
    if (m_shown)
        return;
    m_shown = true;
    if (!m_app->tracker) {
        m_tracker = new AnalyticsTracker(QUrl(m_options.settings.analyticsUrl),
                                         m_options.settings.analyticsSite, m_app.get());
        m_app->tracker = m_tracker;
    }
    m_monitor = new SystemNetworkMonitor(QUrl(m_options.settings.probeUrl), m_app.get());
    connect(m_monitor, &NetworkMonitor::availabilityChanged, m_app.get(), &ZELTO_Mobile::setNetworkConnected);
    m_connectionWatch->setMonitor(m_monitor);
    // A returning customer goes to Home at once: it compiles while the first frame is drawn.
    // Otherwise it waits for that frame, which it would only delay.
    if (m_options.returningCustomer)
        compileHomeAhead();
    // The system's network information (a plugin), the probe (a request with a name lookup)
    // and the TLS backend (a plugin, wanted by the first sign-in) wait for the first frame,
    // or half a second if none comes. The monitor's verdict comes from the event loop anyway.
    if (QQuickWindow *win = window())
        connect(win, &QQuickWindow::frameSwapped, this, &AppInstance::afterFirstFrame,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(500, this, &AppInstance::afterFirstFrame);
}

void AppInstance::compileHomeAhead()
{
    // Home's title bar, which makeTabs() makes, and Home, where a sign-in leads, compile on
    // the engine's loader thread.
    for (const QUrl &next : {QUrl(QStringLiteral("qrc:/Zelto/TitleBar.qml")),
                             m_frame->navigator(ZELTO_Mobile::HOME_TAB)->topPageUrl()}) {
        if (m_compiledAhead.contains(next))
            continue;
        m_compiledAhead << next;
        auto *component = new QQmlComponent(m_engine.get(), m_engine.get());
        component->loadUrl(next, QQmlComponent::Asynchronous);
    }
}

void AppInstance::afterFirstFrame()
{
    if (m_monitor)
        m_monitor->start(); // once: later calls return at once
    (void)m_session->sslConfiguration();
    compileHomeAhead();
    // The tabs that the first frame did not need.
    if (QQuickWindow *win = window())
        QMetaObject::invokeMethod(win, "makeTabs");
}

void AppInstance::creationComplete()
{
    ZELTO_Mobile *app = m_app.get();
    // The unsent cart changes survive a regular exit and a suspension, after which
    // phones often end the process without telling it.
    connect(m_lifecycle.get(), &AppLifecycle::exiting, app, &ZELTO_Mobile::cacheExiting);
    // Suspension can happen many times in a run, so the cart is written on each one and again at
    // exit.
    connect(m_lifecycle.get(), &AppLifecycle::suspending, app, &ZELTO_Mobile::cacheExiting);
    connect(m_lifecycle.get(), &AppLifecycle::resumed, app, &ZELTO_Mobile::resume);
    // The unique connection keeps the handler from running twice per timeout if this pair is
    // already connected.
    connect(&app->cutOffTimer, &QTimer::timeout, app, &ZELTO_Mobile::cutOffTimerHandler, Qt::UniqueConnection);

    DeviceInfo *device = m_options.deviceInfo;
    app->opreatingSys = device->operatingSystem();
    app->setScreenSize(QSize(device->screenWidth(), device->screenHeight()));
    if (!device->runtimeVersion().startsWith(QLatin1String("AND")))
        m_frame->tabChange();
    if (app->opreatingSys.contains(QLatin1String("Linux"))) {
        // The handler has to cut its own connection, but the handle exists only once connect() has
        // returned. A shared pointer lets the lambda hold the place where it is stored afterwards.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(device, &DeviceInfo::propertiesParsed, app, [app, device, connection] {
            // One answer is enough. The device object outlives this run, so a later reading must
            // not write into these fields again.
            disconnect(*connection);
            const DeviceProperties p = device->properties();
            app->androidOS_NAME = p.osName;
            app->androidOS_VERSION = p.osVersion;
            app->androidOS_BUILD = p.osBuild;
            app->androidOS_SDK_VERSION = p.sdkVersion;
            app->androidOS_SDK_DESCRIPTION = p.sdkDescription;
            app->androidPRODUCT_MODEL = p.productModel;
            app->androidPRODUCT_BRAND = p.productBrand;
            app->androidPRODUCT_NAME = p.productName;
            app->androidPRODUCT_VERSION = p.productVersion;
            app->androidPRODUCT_BOARD = p.productBoard;
            app->androidPRODUCT_CPU = p.productCpu;
            app->androidPRODUCT_MANUFACTURER = p.productManufacturer;
            app->androidOPENGLES_VERSION = p.openGlesVersion;
            app->androidLCD_DENSITY = p.lcdDensity;
            app->androidDALVIK_HEAPSIZE = p.heapSize;
        });
        // Asked for only after the handler is connected and its handle stored, so even an answer
        // given during this call is handled properly.
        device->readProperties();
    }
    // The same tab whose top page start() has begun to compile ahead of time.
    m_frame->setSelectedIndex(ZELTO_Mobile::LOGIN_TAB);
    m_frame->setStarted();
    app->setBadgeNumber(QString());
    app->setSubtotal(app->calculateSubtotal());
    app->calculateNumItems();
}

// Only the first call has an effect. The slot that writes the cart is connected in
// creationComplete(), so it takes part only after start() has got that far.
void AppInstance::exit()
{
    if (m_exited)
        return;
    m_exited = true;
    m_lifecycle->handleAboutToQuit();
}

// Resource paths begin with ":/", so putting "qrc" in front gives a URL: ":/Zelto/Views/APage.qml"
// becomes "qrc:/Zelto/Views/APage.qml". Subdirectories are not searched. Sorting gives a stable
// order, and the placeholder page is added afterwards so that it stays last.
QStringList AppInstance::pageUrls()
{
    QStringList urls;
    QDirIterator it(QStringLiteral(":/Zelto/Views"), {QStringLiteral("*Page.qml")}, QDir::Files);
    while (it.hasNext())
        urls << QStringLiteral("qrc") + it.next();
    urls.sort();
    urls << QStringLiteral("qrc:/Zelto/DevelopmentPage.qml");
    return urls;
}

// Needs the engine from start() and returns false without it. A failing page does not end the
// loop, so one call reports them all.
bool AppInstance::loadEveryPage()
{
    if (!m_engine)
        return false;
    bool ok = true;
    for (const QString &url : pageUrls()) {
        QQmlComponent component(m_engine.get(), QUrl(url));
        // Given as an initial property, so the value is in place before the page's bindings are
        // first evaluated.
        const QVariantMap initial {{QStringLiteral("screenType"), QStringLiteral("SelfTestView")}};
        std::unique_ptr<QObject> page(component.createWithInitialProperties(initial));
        // A page whose root is not a visual item counts as failed, even if it was created.
        if (!page || !qobject_cast<QQuickItem *>(page.get())) {
            ok = false;
            m_errors << QStringLiteral("%1: %2").arg(url, component.errorString());
        }
    }
    return ok;
}
