// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The start-up floor: a bare Qt Quick Controls window, built like the app (QML compiled
// ahead of time, Material style). With --first-frame-exit it ends right after its first
// frame, as `zelto --first-frame-exit` does after the sign-in screen's.
#include "app/frame/firstframe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/ZeltoFloor/floor/Floor.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    if (QGuiApplication::arguments().contains(QStringLiteral("--first-frame-exit")))
        FirstFrame::exitAfter(window, QStringLiteral("floorButton"));
    return QGuiApplication::exec();
}
