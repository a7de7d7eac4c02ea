// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "catalogueview.h"

#include "app/productlistmodel.h"
#include "services/records.h"
#include "services/resultdocument.h"
#include "services/soap.h"

#include <QList>

/// What the product list and the specials share: the list of the last answer, the two
/// service clients, the row's two tap targets and the search field.
class ProductListScreen : public CatalogueView
{
    Q_OBJECT
    QML_ANONYMOUS
    /// The rows: productArray as the list shows it.
    Q_PROPERTY(ProductListModel *productModel READ productModel CONSTANT)
    /// Initial text of txtSearch.
    Q_PROPERTY(QString searchText READ searchText NOTIFY dependenciesChanged)
    /// The list shows a search's result (not the subcategory or the specials).
    Q_PROPERTY(bool searchShown READ searchShown NOTIFY listChanged)
    /// The text of the search the list shows.
    Q_PROPERTY(QString shownSearch READ shownSearch NOTIFY listChanged)
    /// How many products the list shows.
    Q_PROPERTY(int count READ count NOTIFY listChanged)
    /// A result has arrived since the screen was made (an empty list is then an answer).
    Q_PROPERTY(bool loaded READ loaded NOTIFY listChanged)
    /// The screen has a list of its own that an emptied search brings back.
    Q_PROPERTY(bool hasOwnList READ hasOwnList NOTIFY listChanged)
public:
    explicit ProductListScreen(QObject *parent = nullptr);

    static constexpr qint32 RowCount = 200;

    /// The products of the last answer that the list shows.
    QList<ProductPtr> productArray;
    SoapClient *prodServiceZELTO = nullptr;
    SoapClient *searchServiceZELTO = nullptr;

    [[nodiscard]] ProductListModel *productModel() const { return m_model; }
    [[nodiscard]] QString searchText() const { return m_searchText; }
    [[nodiscard]] bool searchShown() const { return m_searchShown; }
    [[nodiscard]] QString shownSearch() const { return m_shownSearch; }
    [[nodiscard]] int count() const { return int(productArray.size()); }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] virtual bool hasOwnList() const { return true; }

    void prodService_resultHandler(const QByteArray &result);
    void searchService_resultHandler(const QByteArray &result);
    void prodService_faultHandler(const SoapFault &fault);
    void searchService_faultHandler(const SoapFault &fault);
    /// Builds the list from a product answer: replaces the session's productList,
    /// takes the quantities of the selected date over from the cart.
    void loadProducts(const ResultDocument &doc);
    /// The row's add button: one more of the row's product on the selected date.
    Q_INVOKABLE void addToShoppingCart(int row);
    /// The row's minus: one less in the cart, never below 0.
    Q_INVOKABLE void minusFromShoppingCart(int row);
    /// The row's product area: the product's details.
    Q_INVOKABLE void goToDetails(int row);

protected:
    /// Whether a product of the answer is shown (it stays in productList either way).
    [[nodiscard]] virtual bool shows(const ProductPtr &product) const = 0;
    /// The back-button label the details screen gets.
    [[nodiscard]] virtual QString detailsLabel() const = 0;
    void ensureClients();
    void sendProducts(qint32 subcategory, const QString &selector);
    void sendSearch(const QString &text);
    void reload() override;

Q_SIGNALS:
    void listChanged();

protected:
    ProductListModel *m_model = nullptr;
    QString m_searchText;

private:
    /// What the list asked for last (a retry asks again).
    struct Request
    {
        bool search = false;
        qint32 subcategory = 0;
        QString selector;
        QString text;
    };
    Request m_pending;
    bool m_searchShown = false;
    QString m_shownSearch;
    bool m_loaded = false;
};

/// The products of one subcategory, or of a search. Data value: browsing [SCID as a
/// number, group's name, subcategory's name]; searching [search text as text, "Back"].
class ProductsView : public ProductListScreen
{
    Q_OBJECT
    QML_ELEMENT
    /// The title bar's text: the subcategory's name, or "Search Results" while a search shows.
    Q_PROPERTY(QString heading READ heading NOTIFY listChanged)
public:
    using ProductListScreen::ProductListScreen;

    /// The mode test. A subcategory listing carries its identifier as a number; a search
    /// carries its text as text, even one that begins with digits ("2 litre", "1001").
    [[nodiscard]] static bool isSubcategoryValue(const QVariant &data);

    [[nodiscard]] QString heading() const;
    [[nodiscard]] bool subcategoryMode() const { return m_subcategoryMode; }
    [[nodiscard]] qint32 subcategory() const { return m_subcategory; }
    [[nodiscard]] bool hasOwnList() const override { return m_subcategoryMode; }

    Q_INVOKABLE void ProductsView_CreationComplete();
    Q_INVOKABLE void txtSearch_enterHandler(const QString &text);
    /// The list filter: shown when not hidden from the web and of the order week.
    [[nodiscard]] bool filterCat7(const ProductPtr &product) const;

protected:
    [[nodiscard]] bool shows(const ProductPtr &product) const override { return filterCat7(product); }
    [[nodiscard]] QString detailsLabel() const override { return QStringLiteral("Back"); }

private:
    bool m_subcategoryMode = false;
    qint32 m_subcategory = 0;
};

/// The weekly specials; the search field replaces them by a search's products.
class SpecialsView : public ProductListScreen
{
    Q_OBJECT
    QML_ELEMENT
public:
    using ProductListScreen::ProductListScreen;

    Q_INVOKABLE void SpecialsView_CreationComplete();
    Q_INVOKABLE void txtSearch_enterHandler(const QString &text);

protected:
    [[nodiscard]] bool shows(const ProductPtr &) const override { return true; }
    [[nodiscard]] QString detailsLabel() const override { return QStringLiteral("Specials"); }
};
