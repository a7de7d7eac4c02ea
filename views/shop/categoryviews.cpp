// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "categoryviews.h"

#include "services/operations.h"
#include "services/readers.h"
#include "services/resultdocument.h"

// Leads the customer down the catalogue by service calls, from main categories to subcategory
// groups to subcategories and then the product list. Each screen's creation handler stores its id
// and calls reload(), which opens the busy state and sends the call; both the result and the fault
// handler close it again. Rows keep the order of the stored records, so a clicked row's index
// finds its record, and listClick() passes id and names on by position in a list that the next
// screen reads back. A typed search skips the levels and goes straight to the product list.
QVariantList CatalogueSearch::searchValue(const QString &text, const QString &backLabel)
{
    // Trimming serves the emptiness test only: "  " becomes "Back", while " Soups " is passed on
    // with its spaces.
    return {QVariant(text), QVariant(backLabel.trimmed().isEmpty() ? QStringLiteral("Back") : backLabel)};
}

void CatalogueSearch::push(Navigator *navigator, const QString &text, const QString &from)
{
    if (navigator)
        navigator->pushView(QStringLiteral("ProductsView"), searchValue(text, from));
}

// ---- MainCategoriesView

QStringList MainCategoriesView::names() const
{
    // One name for each record, none skipped, because listClick() uses the row number as an index
    // into categoryArray.
    QStringList out;
    for (const Category &c : categoryArray)
        out << c.CatGroupDesc;
    return out;
}

void MainCategoriesView::initializeCategories()
{
    trackPageView(QStringLiteral("/MainCategories"));
    if (!m_app)
        return;
    // Both conditions must hold; a signed-in customer who has not accepted the agreement gets the
    // login prompt too, and no call is sent.
    if (m_app->IsLoggedIn() && m_app->userAgreement()) {
        reload();
        computeTotals();
        m_contentShown = true;
        m_pleaseLogin.clear();
        m_app->setBackButtonText(Navigator::textOf(m_dataValue));
    } else {
        m_contentShown = false;
        m_pleaseLogin = tr("Please log in to view this page.");
    }
    // This one signal notifies both contentShown and the prompt text, so it comes after both
    // fields are set.
    Q_EMIT contentShownChanged();
}

void MainCategoriesView::reload()
{
    // Checked again because reload() overrides a base class method and need not be entered through
    // initializeCategories().
    if (!m_app || !m_app->IsLoggedIn())
        return;
    // The client is made on first use and kept for later reloads.
    if (!catServiceZELTO)
        catServiceZELTO = makeClient(&ZELTO_Mobile::wsdlGetcategorygroup);
    // Leaving before openBusy() matters: without a call no handler would run to close the busy
    // state.
    if (!catServiceZELTO)
        return;
    m_app->openBusy();
    SoapCall *call = Operations::categorygroup(*catServiceZELTO, credentials());
    connect(call, &SoapCall::finishedUtf8, this, &MainCategoriesView::getWebService_result);
    connect(call, &SoapCall::failed, this, &MainCategoriesView::getError_fault);
}

void MainCategoriesView::getWebService_result(const QByteArray &result)
{
    setLoadFailed(false);
    categoryArray.append(Readers::categories(ResultDocument::parse(result)));
    Q_EMIT listChanged();
    if (m_app)
        m_app->closeBusy();
}

void MainCategoriesView::getError_fault(const SoapFault &)
{
    // A fault counts as a failed load only when there is nothing to show; categories already
    // listed stay without the failure mark.
    setLoadFailed(categoryArray.isEmpty());
    if (m_app)
        m_app->closeBusy();
}

void MainCategoriesView::listClick(int index)
{
    if (index < 0 || index >= categoryArray.size() || !m_navigator)
        return;
    const Category &c = categoryArray.at(index);
    // Position matters: the next screen reads element 0 as the id to load and element 1 as its
    // heading.
    m_navigator->pushView(QStringLiteral("SubCategoryGroupsView"), QVariantList {c.CategoryID, c.CatGroupDesc});
}

void MainCategoriesView::toLoginClick()
{
    if (!m_frame)
        return;
    // Brings the login tab to the front and pushes the sign-in screen on that tab's own navigator,
    // not on this view's.
    m_frame->setSelectedIndex(ZELTO_Mobile::LOGIN_TAB);
    m_frame->signin_tab()->pushView(QStringLiteral("SignInView"));
}

void MainCategoriesView::txtSearch_enterHandler(const QString &text)
{
    CatalogueSearch::push(m_navigator, text, QStringLiteral("Main Categories"));
}

// ---- SubCategoryGroupsView

QStringList SubCategoryGroupsView::names() const
{
    QStringList out;
    for (const SubcategoryGroup &g : subcategoryArray)
        out << g.CatGroupDesc;
    return out;
}

void SubCategoryGroupsView::SubCategoryGroupsView_creationComplete()
{
    trackPageView(QStringLiteral("/SubCategoryGroups"));
    if (!m_app)
        return;
    // Must be set before reload(), which sends it with the call.
    m_categoryId = element(m_dataValue, 0).toInt();
    reload();
    computeTotals();
    m_app->setBackButtonText(QStringLiteral("Main Categories"));
}

void SubCategoryGroupsView::reload()
{
    if (!catServiceZELTO)
        catServiceZELTO = makeClient(&ZELTO_Mobile::wsdlGetsubcategorygroups);
    if (!catServiceZELTO)
        return;
    m_app->openBusy();
    SoapCall *call = Operations::subcategorygroups(*catServiceZELTO, credentials(), m_categoryId);
    connect(call, &SoapCall::finishedUtf8, this, &SubCategoryGroupsView::getWebService_result);
    connect(call, &SoapCall::failed, this, &SubCategoryGroupsView::getError_fault);
}

void SubCategoryGroupsView::getWebService_result(const QByteArray &result)
{
    setLoadFailed(false);
    subcategoryArray.append(Readers::subcategoryGroups(ResultDocument::parse(result), m_categoryId));
    Q_EMIT listChanged();
    if (m_app)
        m_app->closeBusy();
}

void SubCategoryGroupsView::getError_fault(const SoapFault &)
{
    setLoadFailed(subcategoryArray.isEmpty());
    if (m_app)
        m_app->closeBusy();
}

void SubCategoryGroupsView::listClick(int index)
{
    // Rejects a row outside the records, such as -1, before at() is reached, which requires a
    // valid index.
    if (index < 0 || index >= subcategoryArray.size() || !m_navigator)
        return;
    const SubcategoryGroup &g = subcategoryArray.at(index);
    // The main category's name travels along in the middle. From [3, "Dairy"], a click on group 12
    // "Cheese" pushes [12, "Dairy", "Cheese"]: id, back label, heading.
    m_navigator->pushView(QStringLiteral("SubCategoryView"),
                          QVariantList {g.SubCatGroupID, element(m_dataValue, 1), g.CatGroupDesc});
}

void SubCategoryGroupsView::txtSearch_enterHandler(const QString &text)
{
    // The heading is the main category's name, so Back on the results names this screen.
    CatalogueSearch::push(m_navigator, text, heading());
}

// ---- SubCategoryView

QStringList SubCategoryView::names() const
{
    QStringList out;
    for (const Subcategory &s : subcategoryArray)
        out << s.SubCategoriesDesc;
    return out;
}

void SubCategoryView::SubCategoryView_creationComplete()
{
    trackPageView(QStringLiteral("/SubCategory"));
    if (!m_app)
        return;
    // Stored first, since reload() sends it and the result handler passes it to the reader.
    m_groupId = element(m_dataValue, 0).toInt();
    reload();
    computeTotals();
    // Element 1 is the main category's name, which is the heading of the groups screen that pushed
    // this one.
    m_app->setBackButtonText(element(m_dataValue, 1).toString());
}

void SubCategoryView::reload()
{
    if (!catServiceZELTO)
        catServiceZELTO = makeClient(&ZELTO_Mobile::wsdlGetSubCategories);
    if (!catServiceZELTO)
        return;
    m_app->openBusy();
    SoapCall *call = Operations::subcategories(*catServiceZELTO, credentials(), location(), m_groupId);
    connect(call, &SoapCall::finishedUtf8, this, &SubCategoryView::getWebService_result);
    connect(call, &SoapCall::failed, this, &SubCategoryView::getError_fault);
}

void SubCategoryView::getWebService_result(const QByteArray &result)
{
    setLoadFailed(false);
    subcategoryArray.append(Readers::subcategories(ResultDocument::parse(result), m_groupId));
    Q_EMIT listChanged();
    if (m_app)
        m_app->closeBusy();
}

void SubCategoryView::getError_fault(const SoapFault &)
{
    setLoadFailed(subcategoryArray.isEmpty());
    if (m_app)
        m_app->closeBusy();
}

// This screen's heading (element 2) becomes the product list's back label and the subcategory's
// name its heading: from [12, "Dairy", "Cheese"], a click on 45 "Blue" pushes [45, "Cheese",
// "Blue"].
void SubCategoryView::listClick(int index)
{
    if (index < 0 || index >= subcategoryArray.size() || !m_navigator)
        return;
    const Subcategory &s = subcategoryArray.at(index);
    // The identifier goes as a number: that is what marks a subcategory listing.
    m_navigator->pushView(QStringLiteral("ProductsView"),
                          QVariantList {QVariant(qint32(s.SCID)), element(m_dataValue, 2), s.SubCategoriesDesc});
}

void SubCategoryView::txtSearch_enterHandler(const QString &text)
{
    CatalogueSearch::push(m_navigator, text, heading());
}
