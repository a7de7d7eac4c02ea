// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "flowrunner.h"

#include "app/cartintent.h"
#include "app/cartlines.h"
#include "app/frame/layoutcheck.h"
#include "app/frame/navigator.h"
#include "app/frame/tabframe.h"
#include "app/zeltomobile.h"
#include "platform/applifecycle.h"
#include "platform/clock.h"
#include "platform/credentialstore.h"
#include "platform/privatestorage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QHash>
#include <QHostAddress>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <time.h>
#include <yaml-cpp/yaml.h>

namespace {
// Limit for assertVisible and assertNotVisible. An optional tap waits half of it, 3500 ms, so a
// dialog that may or may not come does not hold the flow up for long.
constexpr int AssertTimeoutMs = 7000;
// Besides a required tap, this bounds the wait for a list to come to rest after a swipe or a
// fling.
constexpr int TapTimeoutMs = 10000;
// Used both as the gap between two checks in waitUntil and as the pause inside settle, so a larger
// value slows down nearly every step.
constexpr int PollMs = 50;
constexpr int HandOverTimeoutMs = 120000;

using Variables = QHash<QString, QString>;

/// A step failed: what was asked and what was found instead.
struct StepFailure
{
    // Each runFile level that the failure passes through wraps this text with its own step and
    // place, so a failure inside a sub-flow reads from the outer runFlow step down to the cause.
    QString what;
};

// When both id and text are given, an item must match both. Private::selector fills this from YAML
// and refuses a map that names neither, since find would then match every shown item.
struct Selector
{
    QString id;
    QString text;
    // Counts from 0 among the outermost matches, in the order the item tree is walked. Index 2 is
    // therefore the third match.
    int index = 0;
    // Read by tap, which then returns quietly, and by assertShown, which then passes whatever it
    // finds. Scrolling and flinging ignore it.
    bool optional = false;

    // Index 0 is left out because it is the default, so a selector of id "pay" reads as id "pay"
    // and not with an index that the flow never gave.
    [[nodiscard]] QString describe() const
    {
        QStringList parts;
        if (!id.isEmpty())
            parts << QStringLiteral("id \"%1\"").arg(id);
        if (!text.isEmpty())
            parts << QStringLiteral("text \"%1\"").arg(text);
        if (index)
            parts << QStringLiteral("index %1").arg(index);
        return parts.join(QLatin1String(", "));
    }
};

// Replaces each ${NAME} in one pass, so a value that itself holds ${OTHER} is not expanded again.
// With YEAR=2030 and no DAY, "${YEAR}-01-${DAY}" becomes "2030-01-${DAY}".
QString substitute(QString text, const Variables &vars)
{
    static const QRegularExpression ref(QStringLiteral("\\$\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QString out;
    // End of the previous reference in the source text. The stretch between it and the next match
    // is copied unchanged, and the rest is added after the loop.
    qsizetype last = 0;
    for (auto it = ref.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        // An unknown name stays in the text as written, so a misspelt variable is visible in the
        // failure message instead of turning into an empty string.
        out += vars.contains(name) ? vars.value(name) : m.captured(0);
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

// A missing key and an explicit null both give an empty string, which callers treat as "not
// given". A map or a list makes yaml-cpp throw, and runFile turns that into a failed step with its
// file and line.
QString scalar(const YAML::Node &node, const Variables &vars)
{
    if (!node || node.IsNull())
        return {};
    return substitute(QString::fromStdString(node.as<std::string>()), vars);
}

// Runs a nested event loop instead of sleeping, so animations, timers and network replies go on
// meanwhile. Anything may be destroyed during it: an item pointer found before a pause must not be
// used after it without a guard.
void pause(int msecs)
{
    QEventLoop loop;
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec();
}

// The condition is checked before the clock, so it is tried at least once even with a timeout of
// 0, and once more after the last pause. It runs right after pending events are handled, and on
// success nothing else runs before the caller continues.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QCoreApplication::processEvents();
        if (condition())
            return true;
        if (timer.elapsed() >= timeoutMs)
            return false;
        pause(PollMs);
    }
}

/// Waits, events running, until `path` exists or the time is up. It watches the folder
/// (inotify) instead of looking again and again, so that a process measuring the app
/// meanwhile sees only the app's own wake-ups.
bool waitForFile(const QString &path, int timeoutMs)
{
    // The folder is watched because the file does not exist yet, and QFileSystemWatcher cannot
    // watch a path that is missing.
    QFileSystemWatcher watcher({QFileInfo(path).absolutePath()});
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The signal comes for each change in the folder, also for other files, so the name is looked
    // up before the loop is ended.
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&loop, &path] {
        if (QFileInfo::exists(path))
            loop.quit();
    });
    if (QFileInfo::exists(path)) // made before the watch began
        return true;
    limit.start(timeoutMs);
    loop.exec();
    // The loop ends in the same way for the file and for the time limit. Looking once more tells
    // them apart, and also accepts a file that came at the very last moment.
    return QFileInfo::exists(path);
}

/// The UI thread's processor time of each frame shown while it runs: from one frame's swap
/// to the next, what the thread ran (animation ticks, input, polish, sync and rendering:
/// with the software renderer all of it runs on this thread). Time taken from the app by
/// other processes of a busy machine is left out, so the figure is the app's own cost.
class FrameTimes
{
public:
    explicit FrameTimes(QQuickWindow *window)
    {
        // Counting starts here, so the first entry covers everything from construction to the
        // first swap. fling drops that entry when it has others.
        m_last = threadNsecs();
        m_connection = QObject::connect(window, &QQuickWindow::frameSwapped, [this] {
            const qint64 now = threadNsecs();
            frames.push_back(now - m_last);
            m_last = now;
        });
    }
    // The connection's lambda holds this object's address and has no context object to end it, so
    // it must be cut before the object goes. For the same reason the class may not be copied or
    // moved.
    ~FrameTimes() { QObject::disconnect(m_connection); }
    Q_DISABLE_COPY_MOVE(FrameTimes)

    std::vector<qint64> frames; ///< nanoseconds per frame

private:
    static qint64 threadNsecs()
    {
        // This clock counts only the processor time of the thread that calls it, so time spent
        // waiting for events or for the next frame adds nothing.
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        // The cast comes before the multiplication so that the product is 64 bits wide even where
        // time_t is not.
        return static_cast<qint64>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    }
    qint64 m_last = 0;
    QMetaObject::Connection m_connection;
};

/// The text a control shows; inputs show their display text (a password stays masked).
QString shownText(const QQuickItem *item)
{
    const QMetaObject *meta = item->metaObject();
    // displayText is tried before text because an input has both, and its text would give a
    // password in the clear. An empty input answers with its placeholder, so a flow can select an
    // empty field by its hint.
    if (meta->indexOfProperty("displayText") >= 0) {
        const QString shown = item->property("displayText").toString();
        if (!shown.isEmpty() || meta->indexOfProperty("placeholderText") < 0)
            return shown;
        return item->property("placeholderText").toString();
    }
    if (meta->indexOfProperty("text") >= 0) {
        const QVariant text = item->property("text");
        // A property called text may be of another type in some control, so anything that is not a
        // string counts as no text.
        if (text.typeId() == QMetaType::QString)
            return text.toString();
    }
    return {};
}

// Plain equality comes first, so a text with special characters such as "Total (2)" matches itself
// without escaping. Otherwise the pattern must cover the whole text: "Total.*" matches "Total
// 12.50" but "Total" does not. A pattern that is no valid expression can match by equality alone.
bool textMatches(const QString &shown, const QString &pattern)
{
    if (shown == pattern)
        return true;
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.isValid() && re.match(shown).hasMatch();
}

// Opacity multiplies down the tree while each item reports just its own: an item at 0.5 inside a
// parent at 0.5 is drawn at 0.25. isShown needs the product to notice a control inside a page that
// has faded out.
double effectiveOpacity(const QQuickItem *item)
{
    double opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// One visible corner inside the window is enough here, and clipping by a list is not looked at.
// Rows just beyond a list's edge therefore count as shown, which is why scrolling asks
// isShownWhole instead.
bool isShown(const QQuickItem *item)
{
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0 || effectiveOpacity(item) < 0.01)
        return false;
    const QQuickWindow *window = item->window();
    if (!window)
        return false;
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return rect.intersects(QRectF(0, 0, window->width(), window->height()));
}

/// Shown and not cut off by a clipping ancestor (a list's rows beyond its edges).
bool isShownWhole(const QQuickItem *item)
{
    if (!isShown(item))
        return false;
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    // Every clipping ancestor is checked, since lists can be nested in pages that clip too. In a
    // list that spans 0 to 400, a row from 380 to 420 is refused until it has been scrolled fully
    // inside.
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (up->clip() && !up->mapRectToScene(QRectF(0, 0, up->width(), up->height())).contains(rect))
            return false;
    }
    return true;
}

/// A command as a failure report shows it: typed texts and the values handed to a
/// sub-flow (passwords among them) are left out.
QString describeCommand(const QString &name, const YAML::Node &command, const YAML::Node &arg)
{
    // Nodes of yaml-cpp refer to shared data, so masking without a clone would overwrite the
    // values of the flow's own command.
    YAML::Node shown = YAML::Clone(command);
    if (name == QLatin1String("inputText")) {
        shown[name.toStdString()] = "(typed text not shown)";
    } else if (name == QLatin1String("runFlow") && arg && arg.IsMap() && arg["env"] && arg["env"].IsMap()) {
        YAML::Node env = shown[name.toStdString()]["env"];
        for (auto it = env.begin(); it != env.end(); ++it)
            it->second = "(not shown)";
    }
    YAML::Emitter out;
    // Flow style writes the command inline with braces, which keeps the report compact.
    out << YAML::Flow << shown;
    return QString::fromUtf8(out.c_str());
}

// Walks depth first with a parent before its children, and this order is what a selector's index
// counts. An invisible item ends its branch, as its children cannot be visible either. An item
// without size, or outside the window, is left out but its children are still visited, since they
// may lie elsewhere.
void collectShown(QQuickItem *item, QList<QQuickItem *> &out)
{
    if (!item->isVisible())
        return;
    if (isShown(item))
        out << item;
    for (QQuickItem *child : item->childItems())
        collectShown(child, out);
}

/// Flows may empty only a storage folder that a flow run made: one that was missing or
/// empty when the run began (it is then marked) or that carries the mark already.
const QString StorageMark = QStringLiteral(".zelto-flow-storage");

void markStorageIfNew(const QString &dir)
{
    // Must run before the app is first started, because the app may write to the folder and it
    // would then no longer count as empty. run calls it first for that reason.
    if (dir.isEmpty())
        return;
    QDir storage(dir);
    // Hidden entries count as content, so a folder that holds nothing but dot files is not taken
    // for an empty one and gets no mark.
    if (storage.exists() && !storage.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        return;
    storage.mkpath(QStringLiteral("."));
    QFile mark(storage.filePath(StorageMark));
    if (mark.open(QIODevice::WriteOnly))
        mark.write("made by a flow run: launchApp clearState may empty this folder\n");
}
} // namespace

// State of one whole run, shared by the main flow and all its sub-flows. Variables are the
// exception: they are handed down from runFile to runFile as arguments.
struct FlowRunner::Private
{
    // Passed anew to each AppInstance, so a relaunch meets the same credential store. launch uses
    // credentials without a null check, so it must be set and must outlive the runner.
    AppInstance::Options options;
    QString file;
    // Given to the main file as its outer variables, where they win over the defaults in its env
    // block.
    Variables cliVariables;
    QString screenshotDir;
    // Null until the first launch. Steps that need the app rely on ensureLaunched having run
    // before them.
    std::unique_ptr<AppInstance> instance;
    // Runs on through sub-flows and is raised before a step starts, so during a failure it already
    // names the step that was reached. It also names failure and layout pictures.
    int stepNumber = 0;
    int screenshotCount = 0;
    ulong swipeClock = 0; // event times of the swipes, apart enough to read as separate gestures

    QQuickWindow *window() const { return instance ? instance->window() : nullptr; }

    /// A layout fault that the flow's list of known cases allows.
    struct KnownLayoutCase
    {
        // The type name of the top view, or "*" for any screen. An entry without a screen is
        // refused when the list is loaded.
        QString screen;
        LayoutCheck::Kind kind;
        // An empty id or text sets no condition. Where one is given, the fault must carry that id,
        // or a text that matches by the rules of textMatches.
        QString id;
        QString text;
        QString file;
        int line = 0;
        // Set when the case has allowed at least one fault. assertLayoutClean prints the cases
        // where it is still false, so that stale entries are noticed.
        bool met = false;
    };
    // Lists stay loaded for the whole run, as each case's met mark has to survive from one
    // checkLayout to the next.
    QHash<QString, QList<KnownLayoutCase>> knownLayoutCases; // by file
    // Sum over all checkLayout steps. Nothing resets it, not even a relaunch, so assertLayoutClean
    // judges the whole walk up to that point.
    int layoutFaults = 0;

    // Gives an empty list when there is no window, so searching and describing the screen also
    // work before a launch.
    QList<QQuickItem *> shownItems() const
    {
        QList<QQuickItem *> items;
        if (QQuickWindow *win = window())
            collectShown(win->contentItem(), items);
        return items;
    }

    QList<QQuickItem *> find(const Selector &selector) const
    {
        QList<QQuickItem *> matches;
        for (QQuickItem *item : shownItems()) {
            if (!selector.id.isEmpty() && item->objectName() != selector.id)
                continue;
            if (!selector.text.isEmpty() && !textMatches(shownText(item), selector.text))
                continue;
            matches << item;
        }
        // A button and the label inside it show one text: keep the outermost.
        QList<QQuickItem *> outermost;
        for (QQuickItem *item : matches) {
            bool inner = false;
            // The search goes up through all ancestors and not just the parent, because layout
            // items without text often sit between a button and its label. For a button "Pay"
            // holding a label "Pay", both match at first and the button alone remains.
            for (QQuickItem *up = item->parentItem(); up && !inner; up = up->parentItem())
                inner = matches.contains(up);
            if (!inner)
                outermost << item;
        }
        return outermost;
    }

    QQuickItem *findOne(const Selector &selector) const
    {
        const QList<QQuickItem *> matches = find(selector);
        // Too few matches give null, the same as no match. Waiting on index 2 therefore waits
        // until three matches are shown.
        return selector.index < matches.size() ? matches.at(selector.index) : nullptr;
    }

    QString describeScreen() const
    {
        QStringList lines;
        // Lists what a selector could have named, so items with neither id nor text are skipped.
        // The limits of 60 lines and 80 characters per text keep the report readable on a long
        // list.
        for (QQuickItem *item : shownItems()) {
            const QString text = shownText(item);
            if (item->objectName().isEmpty() && text.isEmpty())
                continue;
            QString line = QStringLiteral("  ");
            if (!item->objectName().isEmpty())
                line += QStringLiteral("id=%1 ").arg(item->objectName());
            if (!text.isEmpty())
                line += QStringLiteral("text=\"%1\"").arg(text.left(80).replace(QLatin1Char('\n'), QLatin1Char(' ')));
            lines << line;
            if (lines.size() >= 60)
                break;
        }
        return lines.isEmpty() ? QStringLiteral("  (nothing shown)") : lines.join(QLatin1Char('\n'));
    }

    QString screenshotPath(const QString &name) const
    {
        QString dir = screenshotDir;
        // The default folder lies beside the main flow file, also for pictures taken in a sub-flow
        // from another folder, so that all pictures of a run end up together.
        if (dir.isEmpty())
            dir = QFileInfo(file).absoluteDir().filePath(QStringLiteral("screenshots"));
        QDir().mkpath(dir);
        return QDir(dir).filePath(name + QStringLiteral(".png"));
    }

    QString screenshot(const QString &name)
    {
        QQuickWindow *win = window();
        if (!win)
            return {};
        const QString path = screenshotPath(name);
        // An empty result stands for no window or a failed save. takeScreenshot fails on it, while
        // run just prints no picture line and checkLayout goes on.
        return win->grabWindow().save(path) ? path : QString();
    }

    Selector selector(const YAML::Node &node, const Variables &vars) const
    {
        Selector s;
        // The short form: tapOn: Pay means the same as tapOn: {text: Pay}.
        if (node.IsScalar()) {
            s.text = scalar(node, vars);
            return s;
        }
        if (!node.IsMap())
            throw StepFailure {QStringLiteral("a selector is a text or a map of id, text, index")};
        s.id = scalar(node["id"], vars);
        s.text = scalar(node["text"], vars);
        if (node["index"])
            s.index = node["index"].as<int>();
        if (node["optional"])
            s.optional = node["optional"].as<bool>();
        if (s.id.isEmpty() && s.text.isEmpty())
            throw StepFailure {QStringLiteral("the selector names neither id nor text")};
        return s;
    }

    // ---- commands

    void launch(bool clearState)
    {
        // What the app asked of the store is finished first, as a person's relaunch
        // would find it.
        waitUntil([this] { return !options.credentials->hasPendingCalls(); }, 30000);
        // The old app is taken down fully, with its remaining events handled, before files are
        // removed or a new instance is made. Otherwise it could still write into the folder being
        // emptied.
        if (instance) {
            instance->exit();
            instance.reset();
            QCoreApplication::processEvents();
        }
        if (clearState) {
            const QString dir = PrivateStorage::directory();
            if (!dir.isEmpty()) {
                QDir storage(dir);
                // A folder that does not exist passes, as there is nothing to lose in it. One that
                // exists without the mark stops the flow before a single file is touched.
                if (storage.exists() && !storage.exists(StorageMark))
                    throw StepFailure {QStringLiteral("launchApp clearState: %1 was not made by a flow run (it has "
                                                      "files and no %2), so it is left as it is; give --storage a "
                                                      "new or empty folder")
                                           .arg(QDir::toNativeSeparators(dir), StorageMark)};
                for (const QFileInfo &entry : storage.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                    // The mark itself stays, or the next clearState of the same folder would be
                    // refused.
                    if (entry.fileName() == StorageMark)
                        continue;
                    if (entry.isDir())
                        QDir(entry.absoluteFilePath()).removeRecursively();
                    else
                        QFile::remove(entry.absoluteFilePath());
                }
            }
            bool removed = false;
            // Connected before remove is called, so that an answer sent from within that call is
            // not missed. Whether the removal succeeded is not looked at: any answer ends the
            // wait, and without one the launch goes on after 30 seconds.
            auto connection = QObject::connect(options.credentials, &CredentialStore::removeFinished,
                                               [&removed](bool) { removed = true; });
            options.credentials->remove();
            waitUntil([&removed] { return removed; }, 30000);
            // The lambda refers to a local variable, so a late answer after this block would write
            // to a dead stack slot if the connection stayed.
            QObject::disconnect(connection);
        }
        instance = std::make_unique<AppInstance>(options);
        if (!instance->start())
            throw StepFailure {QStringLiteral("the app did not start: ") + instance->errors().join(QLatin1String("; "))};
        QQuickWindow *win = window();
        win->requestActivate();
        // A window that is not exposed within 5 seconds does not fail the launch. The following
        // steps have time limits of their own.
        waitUntil([win] { return win->isExposed(); }, 5000);
        QCoreApplication::processEvents();
    }

    void ensureLaunched()
    {
        // A flow may begin without launchApp. The app then starts with its stored state kept.
        if (!instance)
            launch(false);
    }

    void tap(const Selector &s)
    {
        QQuickItem *item = nullptr;
        // The pointer comes from the successful check itself, and no events run between that check
        // and its use below, so the item still exists when its position is read.
        const bool found = waitUntil([&] { return (item = findOne(s)) != nullptr; },
                                     s.optional ? AssertTimeoutMs / 2 : TapTimeoutMs);
        if (!found) {
            if (s.optional)
                return;
            throw StepFailure {QStringLiteral("nothing shown matches %1").arg(s.describe())};
        }
        QQuickWindow *win = window();
        // The events go to the window at the item's centre, not to the item. Qt Quick then finds
        // the receiver itself, so an overlay that covers the control gets the tap, as it would
        // under a finger.
        const QPointF pos = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        const QPointF global = win->mapToGlobal(pos.toPoint());
        QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(win, &press);
        // The buttons argument is the state after the event, hence NoButton on release although
        // the left button is what changed.
        QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(win, &release);
        settle();
    }

    /// A finger drag across the middle of the window, DOWN moving the content up as a
    /// person reading on does. The finger rests before it lifts, so that a list moves by
    /// the drag alone and does not fling past what is looked for. Less than a third of the
    /// window: a list left low by large text must not move a row past its view in one drag.
    void swipe(bool down)
    {
        QQuickWindow *win = window();
        const qreal x = win->width() / 2.0;
        // In a window 800 high, a DOWN swipe goes from 512 to 288, which is 224 or 28 percent of
        // the height.
        const qreal from = win->height() * (down ? 0.64 : 0.36);
        const qreal to = win->height() * (down ? 0.36 : 0.64);
        constexpr int Steps = 12;
        ulong &clock = swipeClock;
        // The times are made up and no real time passes for them. The first swipe presses at
        // 10000, moves from 10016 to 10192, rests with a move at 10508 and releases at 10824. The
        // next one starts over 10000 later, so the two cannot read as a double tap.
        clock += 10000;
        auto send = [&](QEvent::Type type, qreal y, Qt::MouseButtons buttons) {
            const QPointF pos(x, y);
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, pos, win->mapToGlobal(pos.toPoint()), button, buttons, Qt::NoModifier);
            event.setTimestamp(clock);
            QCoreApplication::sendEvent(win, &event);
            clock += 16;
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= Steps; ++i) {
            send(QEvent::MouseMove, from + (to - from) * i / Steps, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        clock += 300;
        // A second move to the same point, 300 ms later by the event times, brings the measured
        // speed to nothing. Releasing straight after the last real move would start a fling.
        send(QEvent::MouseMove, to, Qt::LeftButton);
        clock += 300;
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        // Until the fling has stopped (every flickable shown at rest).
        waitUntil([this] {
            const QList<QQuickItem *> items = shownItems();
            return std::none_of(items.cbegin(), items.cend(), [](const QQuickItem *item) {
                return item->metaObject()->indexOfProperty("moving") >= 0 && item->property("moving").toBool();
            });
        }, TapTimeoutMs);
        settle();
    }

    /// Swipes until the element is shown whole; fails when it is not there within the time.
    void scrollUntilVisible(const Selector &s, bool down, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            // Looked up anew in each round, because a list creates and destroys its rows while it
            // scrolls. The look comes before the time check, so a row that is already whole needs
            // no swipe and the last swipe still gets its check.
            QQuickItem *item = findOne(s);
            if (item && isShownWhole(item))
                return;
            if (timer.elapsed() >= timeoutMs)
                throw StepFailure {QStringLiteral("not shown after scrolling: %1").arg(s.describe())};
            swipe(down);
        }
    }

    // Handles what is pending, gives timers and bindings a short while, then handles what these
    // have posted. Every simulated input ends with it, so the next step meets the result.
    void settle()
    {
        QCoreApplication::processEvents();
        pause(PollMs);
        QCoreApplication::processEvents();
    }

    QObject *focusedInput() const
    {
        QQuickWindow *win = window();
        QQuickItem *focus = win ? win->activeFocusItem() : nullptr;
        // When no control has the focus, the window may report its own root item, which cannot
        // take text and so counts as no input.
        if (!focus || focus == win->contentItem())
            throw StepFailure {QStringLiteral("no input has the focus (tap on one first)")};
        return focus;
    }

    void inputText(const QString &text)
    {
        QObject *input = focusedInput();
        // The text arrives as one commit, as from an on-screen keyboard, with no key events. It
        // lands at the cursor and does not clear the field first; eraseText does that.
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(input, &event);
        settle();
    }

    void key(Qt::Key k, int times = 1)
    {
        QQuickWindow *win = window();
        // Keys go to the window, which hands them to the focused item. The screen settles once
        // after the last press and not after each, so 50 backspaces stay quick.
        for (int i = 0; i < times; ++i) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
            QCoreApplication::sendEvent(win, &press);
            QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
            QCoreApplication::sendEvent(win, &release);
        }
        settle();
    }

    void back()
    {
        // Calls the frame's handler directly, so no key event is involved. The back step and
        // pressKey Back both come through here.
        instance->frame()->backButton_clickHandler();
        settle();
    }

    void assertShown(const Selector &s, bool wanted, int timeoutMs)
    {
        // With wanted false this waits for the element to go, and passes at once if it is not
        // there at the first look. To check that something disappears, assert first that it was
        // shown.
        const bool ok = waitUntil([&] { return (findOne(s) != nullptr) == wanted; }, timeoutMs);
        if (!ok && !s.optional)
            throw StepFailure {wanted ? QStringLiteral("nothing shown matches %1").arg(s.describe())
                                      : QStringLiteral("still shown: %1").arg(s.describe())};
    }

    void setClock(const QString &value)
    {
        if (value == QLatin1String("release")) {
            Clock::release();
            return;
        }
        // Takes an ISO date and time such as 2030-05-01T08:30:00, which Qt reads as local time
        // when it carries no offset.
        const QDateTime moment = QDateTime::fromString(value, Qt::ISODate);
        if (!moment.isValid())
            throw StepFailure {QStringLiteral("not a date and time: \"%1\"").arg(value)};
        Clock::pin(moment);
    }

    /// Asks the stand-in service's control path (on this machine only): a POST of `body`,
    /// or a GET without one, whose answer must be 200 and may be checked for texts.
    void serviceControl(const YAML::Node &arg, const Variables &vars)
    {
        if (!arg.IsMap() || !arg["url"])
            throw StepFailure {QStringLiteral("serviceControl takes url, and optionally body, contains, notContains")};
        const QUrl url(scalar(arg["url"], vars));
        // The host has to be a numeric loopback address such as 127.0.0.1. QHostAddress does not
        // resolve names, so "localhost" is refused as well.
        if (!url.isValid() || url.scheme() != QLatin1String("http") || !QHostAddress(url.host()).isLoopback())
            throw StepFailure {QStringLiteral("serviceControl takes an http address on this machine, not \"%1\"")
                                   .arg(url.toDisplayString())};
        QNetworkAccessManager nam;
        QNetworkRequest request(url);
        // Shorter than the 15 seconds waited below, so a silent service ends the reply with an
        // error of its own and the message can say what happened.
        request.setTransferTimeout(10000);
        QNetworkReply *reply = nullptr;
        if (arg["body"]) {
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            reply = nam.post(request, scalar(arg["body"], vars).toUtf8());
        } else {
            reply = nam.get(request);
        }
        waitUntil([reply] { return reply->isFinished(); }, 15000);
        // Without any HTTP answer the attribute is missing and this becomes 0. The message then
        // shows the network error in place of a status.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QString answer = QString::fromUtf8(reply->readAll());
        reply->deleteLater();
        if (status != 200)
            throw StepFailure {QStringLiteral("the service's control answered %1: %2")
                                   .arg(status ? QString::number(status) : reply->errorString(), answer.left(300))};
        // A plain, case-sensitive search for a part of the answer, unlike the patterns a selector
        // takes.
        if (arg["contains"] && !answer.contains(scalar(arg["contains"], vars)))
            throw StepFailure {QStringLiteral("the control's answer does not hold \"%1\"").arg(scalar(arg["contains"], vars))};
        if (arg["notContains"] && answer.contains(scalar(arg["notContains"], vars)))
            throw StepFailure {QStringLiteral("the control's answer holds \"%1\"").arg(scalar(arg["notContains"], vars))};
    }

    /// Lets an outside checker (e.g. one that reads the screen through the accessibility
    /// bus) look at the settled screen: NAME.ready (holding the process id) appears in
    /// $ZELTO_FLOW_HANDOVER and the flow waits, events running, for NAME.done. Without
    /// that folder the step does nothing.
    void handOver(const QString &label)
    {
        // The label becomes part of two file names, so slashes and dots are not accepted. It is
        // checked before the folder is, so a bad name also fails in a run without a checker.
        static const QRegularExpression plainLabel(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]*$"));
        if (!plainLabel.match(label).hasMatch())
            throw StepFailure {QStringLiteral("handOver takes a plain name (letters, digits, - and _)")};
        const QString folder = qEnvironmentVariable("ZELTO_FLOW_HANDOVER");
        if (folder.isEmpty())
            return;
        pause(350); // transitions end first, so the checker meets the settled screen
        settle();
        const QDir dir(folder);
        // The app's process id, by which the checker tells the app from others on the bus;
        // saved whole, so the checker never reads half a file.
        QSaveFile ready(dir.filePath(label + QStringLiteral(".ready")));
        if (!ready.open(QIODevice::WriteOnly)
            || ready.write(QByteArray::number(QCoreApplication::applicationPid())) < 0 || !ready.commit())
            throw StepFailure {QStringLiteral("%1 could not be written").arg(ready.fileName())};
        std::printf("  handover %s\n", qPrintable(label));
        std::fflush(stdout);
        const QString done = dir.filePath(label + QStringLiteral(".done"));
        // Neither file is removed here, and a NAME.done that exists already ends the wait at once.
        // Each handover therefore needs its own label and a folder without files of earlier runs.
        if (!waitForFile(done, HandOverTimeoutMs))
            throw StepFailure {QStringLiteral("the checker did not hand %1 back").arg(label)};
        settle();
    }

    /// Flings the list (or page) that holds the selected control again and again for a
    /// while, down to its end and back up, as a thumb would, and prints the frames' times
    /// (see FrameTimes): "  frames NAME N median MS p99 MS max MS over16.7 PERCENT".
    void fling(const QString &label, const Selector &s, int msecs, qreal velocity)
    {
        QQuickItem *item = nullptr;
        if (!waitUntil([&] { return (item = findOne(s)) != nullptr; }, TapTimeoutMs))
            throw StepFailure {QStringLiteral("nothing shown matches %1").arg(s.describe())};
        QQuickItem *flickable = item;
        // Climbs to the nearest scrolling ancestor, starting with the item itself, so the list may
        // be selected directly or through one of its rows. The class is asked for by name, which
        // also covers types derived from it such as ListView.
        while (flickable && !flickable->inherits("QQuickFlickable"))
            flickable = flickable->parentItem();
        if (!flickable)
            throw StepFailure {QStringLiteral("%1 is in no list or page that scrolls").arg(s.describe())};
        // Events run for seconds below, and the list may be destroyed in that time. The guard then
        // turns null and the flinging simply stops.
        QPointer<QQuickItem> guard(flickable);
        qreal direction = 1;
        qreal startY = flickable->property("contentY").toReal();
        const auto flickOn = [&] {
            if (!guard)
                return;
            // On the first call the position equals startY, so the direction turns to up. A list
            // at its top does not move that way, the loop below turns it again, and the second try
            // flings it down.
            const qreal y = guard->property("contentY").toReal();
            // Turned back at an end: stopped where the last fling began.
            if (qAbs(y - startY) < 1)
                direction = -direction;
            startY = y;
            // Two tries cover both directions. A list too short to move either way is left at rest
            // instead of being flung forever.
            for (int turn = 0; turn < 2 && guard && !guard->property("moving").toBool(); ++turn) {
                // A negative speed moves the content up, towards the end of the list, hence the
                // minus sign for direction 1.
                if (!QMetaObject::invokeMethod(guard, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, direction * -velocity)))
                    throw StepFailure {QStringLiteral("%1 does not fling").arg(s.describe())};
                if (!guard->property("moving").toBool())
                    direction = -direction; // at that end already
            }
        };
        // Made before the connection below, so at each swap the frame's time is noted first and
        // the cost of starting a new fling counts towards the next frame.
        FrameTimes times(window());
        QEventLoop loop;
        QTimer end;
        end.setSingleShot(true);
        QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
        // Each frame shown with the list at rest starts the next fling, so the list is kept moving
        // until the timer ends the loop.
        const auto moving = QObject::connect(window(), &QQuickWindow::frameSwapped, &loop, [&] {
            if (guard && !guard->property("moving").toBool())
                flickOn();
        });
        flickOn();
        end.start(msecs);
        loop.exec();
        // Cut before the wait for rest further down, or every stop would start another fling and
        // that wait would run to its limit.
        QObject::disconnect(moving);
        // A copy, as the original goes on growing with each frame shown while the list comes to
        // rest.
        std::vector<qint64> frames = times.frames;
        if (frames.size() > 1)
            frames.erase(frames.begin()); // the first frame's time began before the first fling
        if (frames.empty())
            throw StepFailure {QStringLiteral("no frame was shown while flinging")};
        std::sort(frames.begin(), frames.end());
        const auto at = [&frames](double share) {
            // Takes the nearest measured frame and does not interpolate. With 301 frames the
            // median is index 150 and the 99th percentile index 297.
            const auto i = static_cast<size_t>(share * static_cast<double>(frames.size() - 1) + 0.5);
            return static_cast<double>(frames[std::min(i, frames.size() - 1)]) / 1e6;
        };
        const auto slow = std::count_if(frames.cbegin(), frames.cend(), [](qint64 ns) { return ns > 16'700'000; });
        std::printf("  frames %s %zu median %.2f p99 %.2f max %.2f over16.7 %.2f\n", qPrintable(label), frames.size(),
                    at(0.5), at(0.99), static_cast<double>(frames.back()) / 1e6,
                    100.0 * static_cast<double>(slow) / static_cast<double>(frames.size()));
        std::fflush(stdout);
        // At rest again before the next step.
        waitUntil([&guard] { return !guard || !guard->property("moving").toBool(); }, TapTimeoutMs);
        settle();
    }

    // Loads a list on first use and returns the stored one afterwards, so met marks add up. The
    // reference points into the hash and must not be kept past another call, since an insert may
    // move the entries.
    QList<KnownLayoutCase> &knownCases(const QString &path)
    {
        auto it = knownLayoutCases.find(path);
        if (it != knownLayoutCases.end())
            return *it;
        QList<KnownLayoutCase> cases;
        YAML::Node list;
        try {
            list = YAML::LoadFile(path.toStdString());
        } catch (const YAML::Exception &e) {
            throw StepFailure {QStringLiteral("%1: %2").arg(path, QString::fromStdString(e.what()))};
        }
        // An empty file is accepted as a list with no known cases.
        if (list && !list.IsNull()) {
            if (!list.IsSequence())
                throw StepFailure {QStringLiteral("%1 is not a list of known cases").arg(path)};
            for (const YAML::Node &entry : list) {
                KnownLayoutCase c;
                // Read with no variables, so a ${NAME} in a list of known cases stays as written
                // and does not depend on the run.
                c.screen = scalar(entry["screen"], {});
                if (!LayoutCheck::kindFromName(scalar(entry["fault"], {}), &c.kind) || c.screen.isEmpty())
                    throw StepFailure {QStringLiteral("%1:%2: a known case names its screen and its fault "
                                                      "(elided, cut, outside, overlap, small)")
                                           .arg(path).arg(entry.Mark().line + 1)};
                c.id = scalar(entry["id"], {});
                c.text = scalar(entry["text"], {});
                c.file = QFileInfo(path).fileName();
                c.line = entry.Mark().line + 1;
                cases << c;
            }
        }
        return *knownLayoutCases.insert(path, cases);
    }

    /// Walks what is shown now; prints every fault and counts those no known case allows.
    void checkLayout(const YAML::Node &arg, const Variables &vars, const QString &fromFile)
    {
        pause(350); // transitions end first
        settle();
        QString label;
        QString known;
        if (arg && arg.IsMap()) {
            label = scalar(arg["name"], vars);
            known = scalar(arg["known"], vars);
        } else {
            label = scalar(arg, vars);
        }
        // Stands in when the step names no list, so that every fault found counts as new.
        QList<KnownLayoutCase> none;
        // A relative path is taken from the file that holds this step, which in a sub-flow is not
        // the main flow's folder.
        QList<KnownLayoutCase> &cases = known.isEmpty() ? none
            : knownCases(QFileInfo(known).isAbsolute() ? known : QFileInfo(fromFile).absoluteDir().filePath(known));
        const Navigator *nav = instance->frame()->selectedNavigator();
        // Without a navigator the screen name is empty, and then only cases for "*" can apply.
        const QString screen = nav ? nav->topType() : QString();
        int fresh = 0;
        for (const LayoutCheck::Fault &fault : LayoutCheck::check(window())) {
            KnownLayoutCase *allowed = nullptr;
            // The first case that fits takes the fault, and later ones that would fit too are not
            // marked as met. In a list, narrow cases belong before broad ones. One case may allow
            // several faults.
            for (KnownLayoutCase &c : cases) {
                if (c.kind != fault.kind || (c.screen != QLatin1String("*") && c.screen != screen))
                    continue;
                if (!c.id.isEmpty() && !fault.ids.contains(c.id))
                    continue;
                if (!c.text.isEmpty() && std::none_of(fault.texts.cbegin(), fault.texts.cend(),
                                                      [&c](const QString &t) { return textMatches(t, c.text); }))
                    continue;
                allowed = &c;
                break;
            }
            if (allowed) {
                allowed->met = true;
                std::printf("  layout %s (%s) known (%s:%d): %s\n", qPrintable(label), qPrintable(screen),
                            qPrintable(allowed->file), allowed->line, qPrintable(fault.what));
            } else {
                ++fresh;
                std::printf("  LAYOUT FAULT %s (%s) %s: %s\n", qPrintable(label), qPrintable(screen),
                            qPrintable(LayoutCheck::kindName(fault.kind)), qPrintable(fault.what));
            }
        }
        std::fflush(stdout);
        // One picture per step shows all its new faults. It is named after the step number when
        // the step has no label.
        if (fresh)
            screenshot(QStringLiteral("layout-%1").arg(label.isEmpty() ? QString::number(stepNumber) : label));
        // New faults are added up without failing the step, so the walk reaches its remaining
        // screens and assertLayoutClean reports them together.
        layoutFaults += fresh;
    }

    // Commands handled before ensureLaunched do not start the app by themselves. This lets a flow
    // pin the clock, or run a sub-flow that does so, before the app first reads the time.
    void runStep(const QString &name, const YAML::Node &arg, const Variables &vars, const QString &fromFile)
    {
        if (name == QLatin1String("launchApp")) {
            const bool clear = arg && arg.IsMap() && arg["clearState"] && arg["clearState"].as<bool>();
            launch(clear);
            return;
        }
        if (name == QLatin1String("setClock")) {
            setClock(scalar(arg, vars));
            return;
        }
        if (name == QLatin1String("advanceClock")) {
            if (!Clock::isPinned())
                throw StepFailure {QStringLiteral("advanceClock needs a pinned clock (setClock)")};
            Clock::advance(scalar(arg, vars).toLongLong());
            return;
        }
        if (name == QLatin1String("runFlow")) {
            // The sub-flow gets a copy of all the caller's variables, and nothing it sets comes
            // back. With QTY=2 in the caller and QTY=1 as the sub-flow's default it sees 2; an env
            // entry QTY: 3 on this step makes it 3.
            Variables inner = vars;
            QString file;
            if (arg.IsMap()) {
                file = scalar(arg["file"], vars);
                if (arg["env"] && arg["env"].IsMap()) {
                    for (auto it = arg["env"].begin(); it != arg["env"].end(); ++it)
                        inner.insert(QString::fromStdString(it->first.as<std::string>()), scalar(it->second, vars));
                }
            } else {
                file = scalar(arg, vars);
            }
            // Relative to the file that holds the step, so flows in nested folders can call their
            // neighbours.
            const QString path = QFileInfo(file).isAbsolute() ? file : QFileInfo(fromFile).absoluteDir().filePath(file);
            runFile(path, inner);
            return;
        }
        ensureLaunched();
        if (name == QLatin1String("tapOn")) {
            tap(selector(arg, vars));
        } else if (name == QLatin1String("inputText")) {
            inputText(scalar(arg, vars));
        } else if (name == QLatin1String("eraseText")) {
            const int count = arg && !arg.IsNull() ? scalar(arg, vars).toInt() : 50;
            // Called just for its check: it throws when no input has the focus, before backspaces
            // are sent to nowhere.
            focusedInput();
            key(Qt::Key_Backspace, count);
        } else if (name == QLatin1String("pressKey")) {
            const QString k = scalar(arg, vars).toLower();
            if (k == QLatin1String("enter"))
                key(Qt::Key_Return);
            else if (k == QLatin1String("back"))
                back();
            else
                throw StepFailure {QStringLiteral("unknown key \"%1\" (Enter, Back)").arg(k)};
        } else if (name == QLatin1String("back")) {
            back();
        } else if (name == QLatin1String("assertVisible")) {
            assertShown(selector(arg, vars), true, AssertTimeoutMs);
        } else if (name == QLatin1String("assertNotVisible")) {
            assertShown(selector(arg, vars), false, AssertTimeoutMs);
        } else if (name == QLatin1String("extendedWaitUntil")) {
            if (!arg.IsMap())
                throw StepFailure {QStringLiteral("extendedWaitUntil takes visible or notVisible, and timeout")};
            // Applies to each condition by itself. A step with both visible and notVisible checks
            // them in that order and may take twice this long.
            const int timeout = arg["timeout"] ? arg["timeout"].as<int>() : 10000;
            if (arg["visible"])
                assertShown(selector(arg["visible"], vars), true, timeout);
            if (arg["notVisible"])
                assertShown(selector(arg["notVisible"], vars), false, timeout);
        } else if (name == QLatin1String("takeScreenshot")) {
            const QString shot = scalar(arg, vars);
            pause(350); // let transitions finish, so the picture shows the settled screen
            settle();
            const QString path = screenshot(shot.isEmpty() ? QStringLiteral("screenshot") : shot);
            if (path.isEmpty())
                throw StepFailure {QStringLiteral("the screenshot could not be written")};
            std::printf("  screenshot %s\n", qPrintable(path));
        } else if (name == QLatin1String("pushView")) {
            if (!arg.IsMap() || !arg["view"])
                throw StepFailure {QStringLiteral("pushView takes view, and optionally tab and data")};
            TabFrame *frame = instance->frame();
            // Without a tab the view goes onto the one selected now. Naming another tab pushes
            // there and does not select it in this step.
            Navigator *nav = arg["tab"] ? frame->navigator(arg["tab"].as<int>()) : frame->selectedNavigator();
            if (!nav)
                throw StepFailure {QStringLiteral("no such tab")};
            nav->pushView(scalar(arg["view"], vars), arg["data"] ? QVariant(scalar(arg["data"], vars)) : QVariant());
            settle();
        } else if (name == QLatin1String("setCartQty")) {
            // Stands in for a quantity change on a catalogue screen: the wanted quantity
            // of the cart line of a product on the selected date (or on `date`).
            if (!arg.IsMap() || !arg["item"] || !arg["qty"])
                throw StepFailure {QStringLiteral("setCartQty takes item, qty and optionally date")};
            ZELTO_Mobile *app = instance->app();
            const QString item = scalar(arg["item"], vars);
            // Compared as text with the line's own date, so a given date has to be written the way
            // dateToString writes it.
            const QString date = arg["date"] ? scalar(arg["date"], vars)
                                             : ZELTO_Mobile::dateToString(app->selectedDeliveryDate());
            ProductPtr found;
            for (const ProductPtr &line : app->shoppingCart.source()) {
                if (line && line->Item_Code == item && line->DeliveryDate == date)
                    found = line;
            }
            if (!found)
                throw StepFailure {QStringLiteral("no cart line of %1 on %2").arg(item, date)};
            app->cartIntent()->setWanted(found, scalar(arg["qty"], vars).toDouble());
            // The subtotal and the item count are recalculated here, after the quantity has
            // changed, as they are derived from the cart's lines. The other cart steps end in the
            // same two calls.
            app->setSubtotal(app->calculateSubtotal());
            app->calculateNumItems();
            settle();
            // The moment the screen shows the change (wall clock, not the app's pinned
            // one), for tools that check what a killed run kept.
            std::printf("  cart %s %s %s %lld\n", qPrintable(item), qPrintable(date),
                        qPrintable(Records::numberText(found->Qty)), QDateTime::currentMSecsSinceEpoch());
            std::fflush(stdout);
        } else if (name == QLatin1String("addCartLine")) {
            // Stands in for the catalogue's first add of a product: a new cart line of the
            // selected date with only its code and the wanted quantity.
            if (!arg.IsMap() || !arg["item"] || !arg["qty"])
                throw StepFailure {QStringLiteral("addCartLine takes item and qty")};
            ZELTO_Mobile *app = instance->app();
            auto line = std::make_shared<Product>();
            line->Item_Code = scalar(arg["item"], vars);
            line->WebName = line->Item_Code;
            line->Item_LimitedQty = 99;
            line->Item_LimitPerOrder = 99;
            line->DeliveryDate = ZELTO_Mobile::dateToString(app->selectedDeliveryDate());
            line->Qty = scalar(arg["qty"], vars).toDouble();
            // Appended without looking for a line of the same product, so repeating the step makes
            // a second one. To change a line that exists, use setCartQty.
            app->shoppingCart.append(line);
            app->setSubtotal(app->calculateSubtotal());
            app->calculateNumItems();
            settle();
        } else if (name == QLatin1String("removeFile")) {
            // A file of the app's private storage goes (user.xml: as after a sign-out).
            const QString file = scalar(arg, vars);
            // Refusing slashes keeps the step inside the storage folder, and refusing a leading
            // dot also keeps StorageMark from being removed, which a later clearState depends on.
            if (file.isEmpty() || file.contains(QLatin1Char('/')) || file.startsWith(QLatin1Char('.')))
                throw StepFailure {QStringLiteral("removeFile takes a file name of the private storage")};
            // After what the app asked of the store: a confirmed write still brings user.xml.
            waitUntil([this] { return !options.credentials->hasPendingCalls(); }, 30000);
            PrivateStorage::remove(file);
        } else if (name == QLatin1String("resizeWindow")) {
            if (!arg.IsMap() || !arg["width"] || !arg["height"])
                throw StepFailure {QStringLiteral("resizeWindow takes width and height")};
            // ${WIDTH} and ${HEIGHT} may come from the run.
            window()->resize(scalar(arg["width"], vars).toInt(), scalar(arg["height"], vars).toInt());
            pause(200);
            settle();
        } else if (name == QLatin1String("suspendApp") || name == QLatin1String("resumeApp")) {
            // The app goes to the background (another app in front) or comes back, as the
            // platform would tell it.
            AppLifecycle *lifecycle = instance->lifecycle();
            const bool suspend = name == QLatin1String("suspendApp");
            // Headless, the window may never have been active: it was, before it is left.
            if (suspend && !lifecycle->isSuspended())
                lifecycle->handleApplicationStateChanged(Qt::ApplicationActive);
            lifecycle->handleApplicationStateChanged(suspend ? Qt::ApplicationSuspended : Qt::ApplicationActive);
            settle();
        } else if (name == QLatin1String("serviceControl")) {
            serviceControl(arg, vars);
        } else if (name == QLatin1String("handOver")) {
            handOver(scalar(arg, vars));
        } else if (name == QLatin1String("fling")) {
            if (!arg.IsMap() || !arg["element"])
                throw StepFailure {QStringLiteral("fling takes element, and optionally name, duration and velocity")};
            fling(arg["name"] ? scalar(arg["name"], vars) : QStringLiteral("list"), selector(arg["element"], vars),
                  arg["duration"] ? arg["duration"].as<int>() : 5000, arg["velocity"] ? arg["velocity"].as<double>() : 4000);
        } else if (name == QLatin1String("addListedToCart")) {
            // One of each of the first N products of the list shown last, as N taps on
            // their add buttons would put them in the cart.
            const qsizetype count = scalar(arg, vars).toLongLong();
            ZELTO_Mobile *app = instance->app();
            const QList<ProductPtr> listed = app->productList.toList();
            // A text that is no number becomes 0 and is refused here too, along with a count
            // beyond the end of the list.
            if (count <= 0 || count > listed.size())
                throw StepFailure {QStringLiteral("addListedToCart: the list holds %1 products").arg(listed.size())};
            CartLines lines(*app);
            for (qsizetype i = 0; i < count; ++i)
                lines.add(listed.at(i));
            app->setSubtotal(app->calculateSubtotal());
            app->calculateNumItems();
            settle();
        } else if (name == QLatin1String("scrollUntilVisible")) {
            if (!arg.IsMap() || !arg["element"])
                throw StepFailure {QStringLiteral("scrollUntilVisible takes element, and optionally direction and timeout")};
            const QString direction = arg["direction"] ? scalar(arg["direction"], vars).toUpper() : QStringLiteral("DOWN");
            if (direction != QLatin1String("DOWN") && direction != QLatin1String("UP"))
                throw StepFailure {QStringLiteral("unknown direction \"%1\" (DOWN, UP)").arg(direction)};
            scrollUntilVisible(selector(arg["element"], vars), direction == QLatin1String("DOWN"),
                               arg["timeout"] ? arg["timeout"].as<int>() : 20000);
        } else if (name == QLatin1String("checkLayout")) {
            checkLayout(arg, vars, fromFile);
        } else if (name == QLatin1String("assertLayoutClean")) {
            // Every screen of the walk is printed first; the run fails here.
            for (const auto &cases : std::as_const(knownLayoutCases)) {
                for (const KnownLayoutCase &c : cases) {
                    if (!c.met)
                        std::printf("  layout: known case %s:%d (%s) was not met\n", qPrintable(c.file), c.line, qPrintable(c.screen));
                }
            }
            if (layoutFaults)
                throw StepFailure {QStringLiteral("%1 layout fault(s), listed above as LAYOUT FAULT").arg(layoutFaults)};
        } else if (name == QLatin1String("waitForAnimationToEnd")) {
            pause(400);
            settle();
        } else {
            throw StepFailure {QStringLiteral("unknown command \"%1\"").arg(name)};
        }
    }

    /// Runs one file; throws on the first failed step.
    void runFile(const QString &path, const Variables &outer)
    {
        // A flow file may hold several YAML documents: a map with env gives the defaults and a
        // sequence gives the commands. With more than one sequence the last is run.
        std::vector<YAML::Node> docs;
        try {
            docs = YAML::LoadAllFromFile(path.toStdString());
        } catch (const YAML::Exception &e) {
            throw StepFailure {QStringLiteral("%1: %2").arg(path, QString::fromStdString(e.what()))};
        }
        Variables vars;
        YAML::Node commands;
        for (const YAML::Node &doc : docs) {
            if (doc.IsSequence()) {
                commands = doc;
            } else if (doc.IsMap() && doc["env"] && doc["env"].IsMap()) {
                // A default may refer to the values given to the run (a year computed from now).
                for (auto it = doc["env"].begin(); it != doc["env"].end(); ++it)
                    vars.insert(QString::fromStdString(it->first.as<std::string>()), scalar(it->second, outer));
            }
        }
        // Values given to this run (or to runFlow) win over the file's defaults.
        for (auto it = outer.cbegin(); it != outer.cend(); ++it)
            vars.insert(it.key(), it.value());
        if (!commands)
            throw StepFailure {QStringLiteral("%1 holds no list of commands").arg(path)};

        for (const YAML::Node &command : commands) {
            // A command without an argument is a bare name, such as back, and arg stays null. A
            // map must have exactly one key, because the key is the command's name.
            QString name;
            YAML::Node arg;
            if (command.IsScalar()) {
                name = QString::fromStdString(command.as<std::string>());
            } else if (command.IsMap() && command.size() == 1) {
                name = QString::fromStdString(command.begin()->first.as<std::string>());
                arg = command.begin()->second;
            } else {
                throw StepFailure {QStringLiteral("%1:%2: a command is a name or a map with one name")
                                       .arg(path).arg(command.Mark().line + 1)};
            }
            ++stepNumber;
            // yaml-cpp counts lines from 0, so 1 is added to match what an editor shows.
            const QString where = QStringLiteral("%1:%2").arg(QFileInfo(path).fileName()).arg(command.Mark().line + 1);
            // Printed and flushed before the step runs, so that after a hang or a crash the last
            // line names the step responsible.
            std::printf("[%d] %s %s\n", stepNumber, qPrintable(where), qPrintable(name));
            std::fflush(stdout);
            try {
                runStep(name, arg, vars, path);
            } catch (const StepFailure &failure) {
                // The texts go in with one call, so a percent sign and digit inside a failure text
                // are not taken for a placeholder.
                throw StepFailure {QStringLiteral("step %1 (%2) failed: %3\n  step: %4")
                                       .arg(stepNumber).arg(where, failure.what, describeCommand(name, command, arg))};
            } catch (const YAML::Exception &e) {
                throw StepFailure {QStringLiteral("step %1 (%2): %3").arg(stepNumber).arg(where, QString::fromStdString(e.what()))};
            }
        }
    }
};

// Stores the settings and nothing more. The app is not started and the flow file is not read until
// run.
FlowRunner::FlowRunner(const AppInstance::Options &options, const QString &flowFile, QObject *parent)
    : QObject(parent), d(new Private)
{
    d->options = options;
    d->file = flowFile;
}

FlowRunner::~FlowRunner() = default;

void FlowRunner::setVariables(const QStringList &assignments)
{
    for (const QString &assignment : assignments) {
        // Split at the first equals sign, so "QUERY=a=b" gives QUERY the value "a=b", and "NAME="
        // gives an empty value. An entry with no name or no equals sign is skipped, and a repeated
        // name keeps its last value.
        const qsizetype eq = assignment.indexOf(QLatin1Char('='));
        if (eq > 0)
            d->cliVariables.insert(assignment.left(eq), assignment.mid(eq + 1));
    }
}

void FlowRunner::setScreenshotDirectory(const QString &dir)
{
    // Left empty, pictures go to the folder that screenshotPath picks beside the flow file.
    d->screenshotDir = dir;
}

void FlowRunner::run()
{
    int status = 0;
    try {
        markStorageIfNew(PrivateStorage::directory());
        d->runFile(d->file, d->cliVariables);
        // The number includes each runFlow step as well as the steps inside the sub-flows.
        std::printf("flow passed: %d steps\n", d->stepNumber);
    } catch (const StepFailure &failure) {
        status = 1;
        std::fprintf(stderr, "FLOW FAILED: %s\n", qPrintable(failure.what));
        // The screen is described and pictured while the app still runs, so this has to stay
        // before the instance is taken down. Both calls cope with a flow that failed before any
        // launch.
        std::fprintf(stderr, "shown instead:\n%s\n", qPrintable(d->describeScreen()));
        const QString shot = d->screenshot(QStringLiteral("failure-step-%1").arg(d->stepNumber));
        if (!shot.isEmpty())
            std::fprintf(stderr, "screenshot: %s\n", qPrintable(shot));
    }
    std::fflush(stdout);
    // Done after success and failure alike. The app is told to exit before it is destroyed, in the
    // same order as on a relaunch.
    if (d->instance) {
        d->instance->exit();
        d->instance.reset();
    }
    // Ends the application's main event loop with 0 or 1 as its result. It has no effect unless
    // that loop is running, so run must be called from within it and not before exec.
    QCoreApplication::exit(status);
}
