// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "systemappearance.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace {
/// A palette whose window is darker than its text is a dark one.
bool paletteIsDark()
{
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}
} // namespace

SystemAppearance::SystemAppearance(QObject *parent) : QObject(parent)
{
    if (qApp) {
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                refresh();
        });
    }
    refresh();
}

SystemAppearance::~SystemAppearance() = default;

void SystemAppearance::refresh()
{
    update(qApp && paletteIsDark(), 1);
}

bool SystemAppearance::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ApplicationFontChange))
        refresh();
    return QObject::eventFilter(watched, event);
}

void SystemAppearance::update(bool dark, double fontScale)
{
    if (dark == m_dark && qFuzzyCompare(fontScale, m_fontScale))
        return;
    m_dark = dark;
    m_fontScale = fontScale;
    Q_EMIT changed();
}
