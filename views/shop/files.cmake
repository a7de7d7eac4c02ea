# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
list(APPEND ZELTO_VIEW_QML
    shop/MainCategoriesPage.qml shop/SubCategoryGroupsPage.qml shop/SubCategoryPage.qml
    shop/ProductsPage.qml shop/SpecialsPage.qml
    shop/ProductDetailsPage.qml shop/ProductDetailsInfoPage.qml
    shop/CatalogueHeader.qml shop/CategoryRow.qml shop/ProductRow.qml shop/ProductPicture.qml
    shop/ProductGrid.qml shop/LoadFailedNotice.qml shop/StepButton.qml shop/AddButton.qml)
list(APPEND ZELTO_VIEW_SOURCES
    shop/catalogueview.h shop/catalogueview.cpp
    shop/categoryviews.h shop/categoryviews.cpp
    shop/productsview.h shop/productsview.cpp
    shop/productdetailsview.h shop/productdetailsview.cpp)
# Favourites
list(APPEND ZELTO_VIEW_QML shop/FavouritesPage.qml shop/FavouriteButton.qml shop/FavouritesEntry.qml)
list(APPEND ZELTO_VIEW_SOURCES shop/favouritesview.h shop/favouritesview.cpp)
