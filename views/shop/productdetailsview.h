// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "catalogueview.h"

#include "services/records.h"
#include "services/soap.h"

/// One product: its price, the quantity wanted on the selected delivery date (plus,
/// minus, add, typed) and the total price of that quantity. Data value: [the product
/// record, the back-button label].
class ProductDetailsView : public CatalogueView
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY productChanged)
    Q_PROPERTY(QString brand READ brand NOTIFY productChanged)
    Q_PROPERTY(QString itemCode READ itemCode NOTIFY productChanged)
    Q_PROPERTY(QString imagePath READ imagePath NOTIFY productChanged)
    /// priceLbl: the unit price as money.
    Q_PROPERTY(QString priceText READ priceText NOTIFY productChanged)
    /// The regular price, shown beside a special one; empty when there is no special.
    Q_PROPERTY(QString regularPriceText READ regularPriceText NOTIFY productChanged)
    /// quantityLbl: the product's package size.
    Q_PROPERTY(QString packageText READ packageText NOTIFY productChanged)
    Q_PROPERTY(QString stockWarning READ stockWarning NOTIFY productChanged)
    /// Nothing more of it can be added.
    Q_PROPERTY(bool outOfStock READ isOutOfStock NOTIFY productChanged)
    /// The selected date's cart holds some of it: the page shows the stepper, else the add button.
    Q_PROPERTY(bool inCart READ inCart NOTIFY quantityChanged)
    /// The quantity field's text: the quantity on the selected date.
    Q_PROPERTY(QString quantityText READ quantityText NOTIFY quantityChanged)
    Q_PROPERTY(QString addRemoveItemImageURL READ addRemoveItemImageURL NOTIFY quantityChanged)
    /// totalPriceLbl.
    Q_PROPERTY(QString summary MEMBER summary NOTIFY quantityChanged)
public:
    using CatalogueView::CatalogueView;

    /// The product shown; quantity changes go to it and to its line of the selected date.
    ProductPtr _product;
    /// The total price of the quantity, as money.
    QString summary;

    [[nodiscard]] QString name() const { return _product ? _product->WebName : QString(); }
    [[nodiscard]] QString brand() const { return _product ? _product->BrandName : QString(); }
    [[nodiscard]] QString itemCode() const { return _product ? _product->Item_Code : QString(); }
    [[nodiscard]] QString imagePath() const { return _product ? _product->ImagePath : QString(); }
    [[nodiscard]] QString priceText() const { return formatMoney(unitPrice()); }
    [[nodiscard]] QString regularPriceText() const;
    [[nodiscard]] QString packageText() const { return _product ? _product->Quantity : QString(); }
    [[nodiscard]] QString stockWarning() const;
    [[nodiscard]] bool isOutOfStock() const { return _product && outOfStock(*_product); }
    [[nodiscard]] bool inCart() const { return quantity() > 0; }
    [[nodiscard]] QString quantityText() const;
    [[nodiscard]] QString addRemoveItemImageURL() const;
    /// The quantity on the selected date.
    [[nodiscard]] double quantity() const;
    /// SpecialPrice when above 0, else RegularPrice.
    [[nodiscard]] double unitPrice() const;

    Q_INVOKABLE void ProductDetailsView_contentCreationComplete();
    Q_INVOKABLE void addToShoppingCart();
    Q_INVOKABLE void minusFromShoppingCart();
    /// The quantity field lost the focus (or took Enter) with this text.
    Q_INVOKABLE void updateQuantity(const QString &text);
    Q_INVOKABLE void detailsClick();

Q_SIGNALS:
    void productChanged();
    void quantityChanged();

private:
    void afterChange();
};

/// The product's description and ingredients, loaded from the service. Data value:
/// [the product record, "Back"].
class ProductDetailsInfoView : public CatalogueView
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY productChanged)
    Q_PROPERTY(QString imagePath READ imagePath NOTIFY productChanged)
    /// Text of myTA.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
public:
    using CatalogueView::CatalogueView;

    ProductPtr _product;
    SoapClient *prodServiceZELTO = nullptr;

    [[nodiscard]] QString name() const { return _product ? _product->WebName : QString(); }
    [[nodiscard]] QString imagePath() const { return _product ? _product->ImagePath : QString(); }
    [[nodiscard]] QString text() const { return m_text; }

    /// "DESCRIPTION \n\n" description "\n\n\nINGREDIENTS\n\n" ingredients, every
    /// "<br />" of the description a line break.
    [[nodiscard]] static QString infoText(QString description, const QString &ingredients);

    Q_INVOKABLE void detailsInfo_creationCompleteHandler();
    void prodService_resultHandler(const QByteArray &result);
    void prodService_faultHandler(const SoapFault &fault);

Q_SIGNALS:
    void productChanged();
    void textChanged();

private:
    QString m_text;
};

/// The product record held by a details data value (element 1), or none.
[[nodiscard]] ProductPtr productOfDataValue(const QVariant &data);
