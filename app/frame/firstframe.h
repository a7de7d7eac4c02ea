// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

// Start-up timing: the process ends right after the first frame of a window that shows a
// given item, so that launch-to-exit is launch-to-first-frame of that screen. Header only,
// so that the bare reference window of the start-up benchmark uses the very same hook
// without linking anything of the app.
namespace FirstFrame {

/// Ends the process right after the frame swapped once `due` is set.
inline void exitOnSwap(QQuickWindow *window, const std::shared_ptr<std::atomic_bool> &due)
{
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [due] {
            if (!due->load())
                return;
            std::fflush(nullptr);
            std::_Exit(0);
        },
        Qt::DirectConnection);
}

inline bool shows(QQuickItem *item, const QString &objectName)
{
    if (!item || !item->isVisible())
        return false;
    if (item->objectName() == objectName)
        return true;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (shows(child, objectName))
            return true;
    }
    return false;
}

/// A visible item `objectName` that, when it has a text, shows one.
inline bool showsFilled(QQuickItem *item, const QString &objectName)
{
    if (!item || !item->isVisible())
        return false;
    if (item->objectName() == objectName) {
        const QVariant text = item->property("text");
        if (!text.isValid() || !text.toString().isEmpty())
            return true;
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (showsFilled(child, objectName))
            return true;
    }
    return false;
}

/// Ends the process (status 0, no teardown) once a frame that shows the visible item
/// `objectName` (any item when empty) has been swapped to the screen.
inline void exitAfter(QQuickWindow *window, const QString &objectName)
{
    auto due = std::make_shared<std::atomic_bool>(false);
    // Checked on the UI thread after the frame's polish, before its scene is synchronised:
    // the frame that follows shows what is checked here.
    QObject::connect(window, &QQuickWindow::afterAnimating, window, [window, objectName, due] {
        if (!due->load() && (objectName.isEmpty() || shows(window->contentItem(), objectName)))
            due->store(true);
    });
    exitOnSwap(window, due);
}

/// The same once a frame shows every one of `objectNames`, each with its text if it has one.
inline void exitAfterAll(QQuickWindow *window, const QStringList &objectNames)
{
    auto due = std::make_shared<std::atomic_bool>(false);
    QObject::connect(window, &QQuickWindow::afterAnimating, window, [window, objectNames, due] {
        if (due->load())
            return;
        for (const QString &name : objectNames) {
            if (!showsFilled(window->contentItem(), name))
                return;
        }
        due->store(true);
    });
    exitOnSwap(window, due);
}

} // namespace FirstFrame
