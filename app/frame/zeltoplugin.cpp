// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The "Zelto" module's plugin: its types, and the app's pictures for every engine that
// imports it (TabFrame.pictureUrl() hands out image://zelto/ addresses) and the product
// pictures' decoder (ProductPictures.url(), image://productpicture/).
#include "app/frame/bundledpictures.h"
#include "app/frame/productpictures.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

extern void qml_register_types_Zelto();
Q_GHS_KEEP_REFERENCE(qml_register_types_Zelto)

class ZeltoPlugin : public QQmlEngineExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlEngineExtensionInterface_iid)

public:
    explicit ZeltoPlugin(QObject *parent = nullptr) : QQmlEngineExtensionPlugin(parent)
    {
        volatile auto registration = &qml_register_types_Zelto;
        Q_UNUSED(registration)
    }

    void initializeEngine(QQmlEngine *engine, const char *uri) override
    {
        Q_UNUSED(uri)
        BundledPictureProvider::addTo(engine);
        ProductPictureProvider::addTo(engine);
    }
};

#include "zeltoplugin.moc"
