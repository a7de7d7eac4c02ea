// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "catalogueview.h"

#include "services/records.h"
#include "services/soap.h"

#include <QList>
#include <QStringList>

/// The Shop tab's first screen: the main categories (for a signed-in customer who has
/// accepted the user agreement), a search field and the running total.
class MainCategoriesView : public CatalogueView
{
    Q_OBJECT
    QML_ELEMENT
    /// Names shown in the list's rows (CatGroupDesc), in the answer's order.
    Q_PROPERTY(QStringList names READ names NOTIFY listChanged)
    /// The list and the search field show; false: lblPleaseLogin and toLogin instead.
    Q_PROPERTY(bool contentShown READ contentShown NOTIFY contentShownChanged)
    Q_PROPERTY(QString lblPleaseLoginText READ lblPleaseLoginText NOTIFY contentShownChanged)
public:
    using CatalogueView::CatalogueView;

    QList<Category> categoryArray;
    SoapClient *catServiceZELTO = nullptr;

    [[nodiscard]] QStringList names() const;
    [[nodiscard]] bool contentShown() const { return m_contentShown; }
    [[nodiscard]] QString lblPleaseLoginText() const { return m_pleaseLogin; }

    Q_INVOKABLE void initializeCategories();
    void getWebService_result(const QByteArray &result);
    void getError_fault(const SoapFault &fault);
    Q_INVOKABLE void listClick(int index);
    Q_INVOKABLE void toLoginClick();
    Q_INVOKABLE void txtSearch_enterHandler(const QString &text);

protected:
    void reload() override;

Q_SIGNALS:
    void listChanged();
    void contentShownChanged();

private:
    bool m_contentShown = false;
    QString m_pleaseLogin;
};

/// The subcategory groups of one main category. Data value: [CategoryID, CatGroupDesc].
class SubCategoryGroupsView : public CatalogueView
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList names READ names NOTIFY listChanged)
    /// The title: the main category's name.
    Q_PROPERTY(QString heading READ heading NOTIFY dependenciesChanged)
public:
    using CatalogueView::CatalogueView;

    QList<SubcategoryGroup> subcategoryArray;
    SoapClient *catServiceZELTO = nullptr;

    [[nodiscard]] QStringList names() const;
    [[nodiscard]] QString heading() const { return element(m_dataValue, 1).toString(); }

    Q_INVOKABLE void SubCategoryGroupsView_creationComplete();
    void getWebService_result(const QByteArray &result);
    void getError_fault(const SoapFault &fault);
    Q_INVOKABLE void listClick(int index);
    Q_INVOKABLE void txtSearch_enterHandler(const QString &text);

protected:
    void reload() override;

Q_SIGNALS:
    void listChanged();

private:
    qint32 m_categoryId = 0;
};

/// The subcategories of one group. Data value: [SubCatGroupID, main category's name,
/// group's name].
class SubCategoryView : public CatalogueView
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList names READ names NOTIFY listChanged)
    /// The title: the group's name.
    Q_PROPERTY(QString heading READ heading NOTIFY dependenciesChanged)
public:
    using CatalogueView::CatalogueView;

    QList<Subcategory> subcategoryArray;
    SoapClient *catServiceZELTO = nullptr;

    [[nodiscard]] QStringList names() const;
    [[nodiscard]] QString heading() const { return element(m_dataValue, 2).toString(); }

    Q_INVOKABLE void SubCategoryView_creationComplete();
    void getWebService_result(const QByteArray &result);
    void getError_fault(const SoapFault &fault);
    Q_INVOKABLE void listClick(int index);
    Q_INVOKABLE void txtSearch_enterHandler(const QString &text);

protected:
    void reload() override;

Q_SIGNALS:
    void listChanged();

private:
    qint32 m_groupId = 0;
};

namespace CatalogueSearch {
/// The data value of a search: [text exactly as typed, back label], the text held as text
/// (never as a number), which is how the product list tells a search from a subcategory.
/// The label names the screen that Back returns to, the one the search was typed on;
/// "Back" when that screen has no name.
[[nodiscard]] QVariantList searchValue(const QString &text, const QString &backLabel = QStringLiteral("Back"));
/// Pushes the product list in search mode, its back label naming the searching screen.
void push(Navigator *navigator, const QString &text, const QString &from);
}
