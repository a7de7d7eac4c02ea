// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "securewindow.h"

#include <QtGlobal>

#if defined(Q_OS_ANDROID)
#include <QCoreApplication>
#include <QJniObject>

namespace {
// Switches Android's secure-window flag by counting holders in s_holders. acquire and release call
// apply only when the count leaves or reaches zero, so nested holders do not touch the window. On
// other platforms apply is empty and only the count changes.
constexpr jint FlagSecure = 0x00002000; // WindowManager.LayoutParams.FLAG_SECURE

void apply(bool secure)
{
    // Window flags belong to the Android UI thread.
    QNativeInterface::QAndroidApplication::runOnAndroidMainThread([secure] {
        // This may run after apply has returned, so secure is captured by value.
        QJniObject activity = QNativeInterface::QAndroidApplication::context();
        if (!activity.isValid())
            return;
        QJniObject window = activity.callObjectMethod("getWindow", "()Landroid/view/Window;");
        if (!window.isValid())
            return;
        if (secure)
            window.callMethod<void>("addFlags", "(I)V", FlagSecure);
        else
            window.callMethod<void>("clearFlags", "(I)V", FlagSecure);
    });
}
} // namespace

bool SecureWindow::available()
{
    return true;
}
#else
namespace {
void apply(bool) { }
} // namespace

bool SecureWindow::available()
{
    return false;
}
#endif

namespace {
int s_holders = 0;
}

void SecureWindow::acquire()
{
    if (s_holders++ == 0)
        apply(true);
}

void SecureWindow::release()
{
    // An extra release is ignored; a negative count would keep the next acquire from setting the
    // flag.
    if (s_holders == 0)
        return;
    if (--s_holders == 0)
        apply(false);
}

int SecureWindow::holders()
{
    return s_holders;
}
