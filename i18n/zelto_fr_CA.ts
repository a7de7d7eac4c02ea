<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_CA" sourcelanguage="en">
<context>
    <name>AboutUsPage</name>
    <message>
        <source>About ZELTO</source>
        <translation>À propos de ZELTO</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>App designed and built by</source>
        <translation>Application conçue et réalisée par</translation>
    </message>
    <message>
        <source>our builder&apos;s website</source>
        <translation>le site Web de notre concepteur</translation>
    </message>
</context>
<context>
    <name>AddButton</name>
    <message>
        <source>Out of stock</source>
        <translation>En rupture de stock</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
</context>
<context>
    <name>AlertPopup</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>BackButton</name>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>BACK</source>
        <translation>RETOUR</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Main Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>Edit Info</source>
        <translation>Mes renseignements</translation>
    </message>
    <message>
        <source>Specials</source>
        <translation>Spéciaux</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>Delivery</source>
        <translation>Livraison</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>Cart</source>
        <translation>Panier</translation>
    </message>
    <message>
        <source>Payment</source>
        <translation>Paiement</translation>
    </message>
</context>
<context>
    <name>BusyOverlay</name>
    <message>
        <source>Busy, please wait</source>
        <translation>Traitement en cours, veuillez patienter</translation>
    </message>
</context>
<context>
    <name>CatalogueHeader</name>
    <message>
        <source>Search products</source>
        <translation>Rechercher des produits</translation>
    </message>
    <message>
        <source>Clear the search</source>
        <translation>Effacer la recherche</translation>
    </message>
</context>
<context>
    <name>CatalogueView</name>
    <message>
        <source>1 item</source>
        <translation>1 article</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 articles</translation>
    </message>
    <message>
        <source>Total %1 · %2</source>
        <translation>Total %1 · %2</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>%1: the delivery date (&quot;Tue, Jan 5&quot;), %2: the total and the item count</extracomment>
        <translation>%1 · %2</translation>
    </message>
</context>
<context>
    <name>ContactUsPage</name>
    <message>
        <source>Contact Us</source>
        <translation>Nous joindre</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ville</translation>
    </message>
    <message>
        <source>Province/State</source>
        <translation>Province / État</translation>
    </message>
    <message>
        <source>Postal/Zip code</source>
        <translation>Code postal / ZIP</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Télécopieur</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Courriel</translation>
    </message>
    <message>
        <source>Write to us</source>
        <translation>Nous écrire</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>CreditCardPage</name>
    <message>
        <source>Card number</source>
        <translation>Numéro de carte</translation>
    </message>
    <message>
        <source>Name on card</source>
        <translation>Nom sur la carte</translation>
    </message>
    <message>
        <source>Expiry (month/year)</source>
        <translation>Date d&apos;expiration (mois/année)</translation>
    </message>
    <message>
        <source>Is the billing address the same as the delivery address?</source>
        <translation>L&apos;adresse de facturation est-elle la même que l&apos;adresse de livraison?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Billing address (unit-street)</source>
        <translation>Adresse de facturation (unité-rue)</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ville</translation>
    </message>
    <message>
        <source>Province or state</source>
        <translation>Province ou État</translation>
    </message>
    <message>
        <source>Postal or ZIP code</source>
        <translation>Code postal ou ZIP</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Your order was not sent</source>
        <translation>Votre commande n&apos;a pas été envoyée</translation>
    </message>
    <message>
        <source>Your card is stored, but the order could not reach us. Please check your connection and try again from the cart.</source>
        <translation>Votre carte est enregistrée, mais la commande ne nous est pas parvenue. Vérifiez votre connexion et réessayez à partir du panier.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>CreditCardView</name>
    <message>
        <source>Update Card on File</source>
        <translation>Mettre à jour la carte au dossier</translation>
    </message>
    <message>
        <source>Update Card</source>
        <translation>Mettre à jour la carte</translation>
    </message>
    <message>
        <source>Your card is stored. Your existing orders are not loaded yet, so your order cannot be sent. Please try again in a moment.</source>
        <translation>Votre carte est enregistrée. Vos commandes existantes ne sont pas encore chargées, votre commande ne peut donc pas être envoyée. Veuillez réessayer dans un instant.</translation>
    </message>
    <message>
        <source>Credit Card Number Required.</source>
        <translation>Numéro de carte de crédit requis.</translation>
    </message>
    <message>
        <source>Name on Card Required.</source>
        <translation>Nom sur la carte requis.</translation>
    </message>
    <message>
        <source>Credit Card Expiry Required.</source>
        <translation>Date d&apos;expiration de la carte de crédit requise.</translation>
    </message>
    <message>
        <source>Credit Card must be one of Visa/Mastercard/Amex.</source>
        <translation>La carte de crédit doit être une carte Visa, Mastercard ou Amex.</translation>
    </message>
    <message>
        <source>Credit Card Information</source>
        <translation>Renseignements sur la carte de crédit</translation>
    </message>
    <message>
        <source>Save Card</source>
        <translation>Enregistrer la carte</translation>
    </message>
</context>
<context>
    <name>CurrentWeekOrderPageReadOnly</name>
    <message>
        <source>Order for %1</source>
        <translation>Commande du %1</translation>
    </message>
    <message>
        <source>This Week&apos;s Order</source>
        <translation>Commande de la semaine</translation>
    </message>
    <message>
        <source>Please log in to view this page.</source>
        <translation>Veuillez vous connecter pour voir cette page.</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Promotion</source>
        <translation>Promotion</translation>
    </message>
    <message>
        <source>On special</source>
        <translation>En spécial</translation>
    </message>
    <message>
        <source>There is no order for this week.</source>
        <translation>Il n&apos;y a aucune commande cette semaine.</translation>
    </message>
    <message>
        <source>Total %1</source>
        <translation>Total %1</translation>
    </message>
    <message>
        <source>quantity %1</source>
        <translation>quantité %1</translation>
    </message>
</context>
<context>
    <name>CustomerServicePage</name>
    <message>
        <source>Customer Service</source>
        <translation>Service à la clientèle</translation>
    </message>
</context>
<context>
    <name>CustomerServiceView</name>
    <message>
        <source>Phone:</source>
        <translation>Téléphone :</translation>
    </message>
    <message>
        <source>Fax:</source>
        <translation>Télécopieur :</translation>
    </message>
    <message>
        <source>Toll Free:</source>
        <translation>Sans frais : </translation>
    </message>
</context>
<context>
    <name>DateFormat</name>
    <message>
        <source>%1 at %2</source>
        <extracomment>A deadline: %1 the long date (&quot;Monday, January 4, 2027&quot;), %2 the time (&quot;2:10 p.m.&quot;)</extracomment>
        <translation>%1 à %2</translation>
    </message>
</context>
<context>
    <name>DeadlineCountdown</name>
    <message>
        <source>Less than a minute</source>
        <extracomment>The whole time left to change an order, at the start of &quot;%1 left to change ...&quot;</extracomment>
        <translation>moins d’une minute</translation>
    </message>
    <message>
        <source>1 day</source>
        <extracomment>Whole days left to change an order</extracomment>
        <translation>1 jour</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n jour</numerusform>
            <numerusform>%n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n h</source>
        <extracomment>Hours left besides the days or before the minutes (abbreviated)</extracomment>
        <translation>
            <numerusform>%n h</numerusform>
            <numerusform>%n h</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <extracomment>Minutes left to change an order (abbreviated)</extracomment>
        <translation>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 left to change %2&apos;s order</source>
        <extracomment>%1: time left (&quot;2 h 14 min&quot;), %2: weekday of the delivery (&quot;Thursday&quot;)</extracomment>
        <translation>Il reste %1 pour modifier la commande de %2</translation>
    </message>
    <message>
        <source>%1 left to change the order for %2</source>
        <extracomment>%1: time left (&quot;6 days 23 h&quot;), %2: date of the delivery (&quot;Tuesday, May 12, 2026&quot;)</extracomment>
        <translation>Il reste %1 pour modifier la commande du %2</translation>
    </message>
</context>
<context>
    <name>DeadlineReminder</name>
    <message>
        <source>Your order for %1 closes at %2</source>
        <translation>Votre commande de %1 se ferme à %2</translation>
    </message>
    <message>
        <source>You have changes in your cart that are not sent yet. Send them before the order closes.</source>
        <translation>Votre panier contient des changements qui ne sont pas encore envoyés. Envoyez-les avant la fermeture de la commande.</translation>
    </message>
    <message>
        <source>Open the cart</source>
        <translation>Ouvrir le panier</translation>
    </message>
</context>
<context>
    <name>DeliveryDetailPage</name>
    <message>
        <source>Confirm Delivery Location</source>
        <translation>Confirmer l&apos;adresse de livraison</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>Where should we deliver your groceries?</source>
        <translation>Où devons-nous livrer votre épicerie?</translation>
    </message>
    <message>
        <source>Street address</source>
        <translation>Adresse municipale</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ville</translation>
    </message>
    <message>
        <source>Province or state</source>
        <translation>Province ou État</translation>
    </message>
    <message>
        <source>Postal or ZIP code</source>
        <translation>Code postal ou ZIP</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>Delivery instructions</source>
        <translation>Instructions de livraison</translation>
    </message>
    <message>
        <source>Buzz code</source>
        <translation>Code d&apos;interphone</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nom de famille</translation>
    </message>
    <message>
        <source>Your order was not sent</source>
        <translation>Votre commande n&apos;a pas été envoyée</translation>
    </message>
    <message>
        <source>The order could not reach us. Please check your connection and try again.</source>
        <translation>La commande ne nous est pas parvenue. Vérifiez votre connexion et réessayez.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>DeliveryDetailView</name>
    <message>
        <source>Your existing orders are not loaded yet, so your order cannot be sent. Please try again in a moment.</source>
        <translation>Vos commandes existantes ne sont pas encore chargées, votre commande ne peut donc pas être envoyée. Veuillez réessayer dans un instant.</translation>
    </message>
</context>
<context>
    <name>DeliveryPage</name>
    <message>
        <source>Delivery</source>
        <translation>Livraison</translation>
    </message>
    <message>
        <source>Please log in to view this page.</source>
        <translation>Veuillez vous connecter pour voir cette page.</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>There is no order for %1 yet.</source>
        <translation>Il n&apos;y a pas encore de commande pour le %1.</translation>
    </message>
    <message>
        <source>Your cart for that date is empty.</source>
        <translation>Votre panier pour cette date est vide.</translation>
    </message>
    <message>
        <source>Your order for %1 is complete.</source>
        <translation>Votre commande du %1 est complète.</translation>
    </message>
    <message>
        <source>Everything in your cart has reached us.</source>
        <translation>Tout le contenu de votre panier nous est parvenu.</translation>
    </message>
    <message>
        <source>Your order for %1 is not complete.</source>
        <translation>Votre commande du %1 n&apos;est pas complète.</translation>
    </message>
    <message>
        <source>Your cart holds changes that were not sent.</source>
        <translation>Votre panier contient des modifications qui n&apos;ont pas été envoyées.</translation>
    </message>
    <message>
        <source>Check out from the cart to send them.</source>
        <translation>Passez à la caisse à partir du panier pour les envoyer.</translation>
    </message>
    <message>
        <source>Looking for something else?</source>
        <translation>Vous cherchez autre chose?</translation>
    </message>
    <message>
        <source>Browse the catalogue ›</source>
        <translation>Parcourir le catalogue ›</translation>
    </message>
    <message>
        <source>Browse the catalogue</source>
        <translation>Parcourir le catalogue</translation>
    </message>
    <message>
        <source>Orders for this date can be changed until %1.</source>
        <translation>Les commandes pour cette date peuvent être modifiées jusqu&apos;au %1.</translation>
    </message>
</context>
<context>
    <name>DeviceInfoPage</name>
    <message>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Écran</translation>
    </message>
    <message>
        <source>Runtime</source>
        <translation>Environnement d&apos;exécution</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Renseignements sur l&apos;appareil</translation>
    </message>
</context>
<context>
    <name>DeviceInfoView</name>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
</context>
<context>
    <name>EarlierOrders</name>
    <message>
        <source>Earlier orders</source>
        <translation>Commandes précédentes</translation>
    </message>
    <message>
        <source>%1: %2 products</source>
        <translation>%1 : %2 produits</translation>
    </message>
</context>
<context>
    <name>EditCustomerInfoPage</name>
    <message>
        <source>Edit My Info</source>
        <translation>Modifier mes renseignements</translation>
    </message>
    <message>
        <source>Deliver to</source>
        <translation>Livrer à</translation>
    </message>
    <message>
        <source>To change the delivery address, please call customer service.</source>
        <translation>Pour changer l&apos;adresse de livraison, veuillez appeler le service à la clientèle.</translation>
    </message>
    <message>
        <source>Customer service</source>
        <translation>Service à la clientèle</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nom de famille</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>Adresse courriel</translation>
    </message>
    <message>
        <source>New password (empty: keep the current one)</source>
        <translation>Nouveau mot de passe (vide&#xa0;: garder le mot de passe actuel)</translation>
    </message>
    <message>
        <source>Confirm new password</source>
        <translation>Confirmer le nouveau mot de passe</translation>
    </message>
    <message>
        <source>Home phone</source>
        <translation>Téléphone à la maison</translation>
    </message>
    <message>
        <source>Work phone</source>
        <translation>Téléphone au travail</translation>
    </message>
    <message>
        <source>Ext.</source>
        <translation>Poste</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>EditCustomerInfoView</name>
    <message>
        <source>Please enter a First Name.</source>
        <translation>Veuillez entrer un prénom.</translation>
    </message>
    <message>
        <source>Please enter a Last Name.</source>
        <translation>Veuillez entrer un nom de famille.</translation>
    </message>
    <message>
        <source>Please enter an Email.</source>
        <translation>Veuillez entrer une adresse courriel.</translation>
    </message>
    <message>
        <source>Please enter a Password of at least 6 characters.</source>
        <translation>Veuillez entrer un mot de passe d&apos;au moins 6 caractères.</translation>
    </message>
    <message>
        <source>Please enter the same password for confirmation.</source>
        <translation>Veuillez entrer le même mot de passe pour le confirmer.</translation>
    </message>
</context>
<context>
    <name>FavouriteButton</name>
    <message>
        <source>Remove %1 from favourites</source>
        <translation>Retirer %1 des favoris</translation>
    </message>
    <message>
        <source>Add %1 to favourites</source>
        <translation>Ajouter %1 aux favoris</translation>
    </message>
</context>
<context>
    <name>Favourites</name>
    <message>
        <source>Your favourites could not be read. The file was set aside and the list starts empty.</source>
        <translation>Vos favoris n’ont pas pu être lus. Le fichier a été mis de côté et la liste repart à zéro.</translation>
    </message>
</context>
<context>
    <name>FavouritesEntry</name>
    <message>
        <source>Favourites (%1)</source>
        <translation>Favoris (%1)</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Favoris</translation>
    </message>
</context>
<context>
    <name>FavouritesPage</name>
    <message>
        <source>Favourites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>No favourites yet. Tap the heart of a product to keep it here.</source>
        <translation>Aucun favori pour l’instant. Touchez le cœur d’un produit pour le garder ici.</translation>
    </message>
    <message>
        <source>Not offered for this delivery date: %1</source>
        <translation>Non offerts pour cette date de livraison : %1</translation>
    </message>
    <message>
        <source>Could not be checked without a connection: %1</source>
        <translation>Vérification impossible sans connexion : %1</translation>
    </message>
</context>
<context>
    <name>FormField</name>
    <message>
        <source>Needs a correction</source>
        <translation>À corriger</translation>
    </message>
</context>
<context>
    <name>FramePopups</name>
    <message>
        <source>Order deadline approaching</source>
        <translation>La date limite de commande approche</translation>
    </message>
    <message>
        <source>Your order for this delivery date closes in less than 25 minutes. Send your changes before then so that they are delivered.</source>
        <translation>Votre commande pour cette date de livraison se ferme dans moins de 25 minutes. Envoyez vos modifications d&apos;ici là pour qu&apos;elles soient livrées.</translation>
    </message>
    <message>
        <source>Keep shopping</source>
        <translation>Continuer à magasiner</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Less than 5 minutes left</source>
        <translation>Il reste moins de 5 minutes</translation>
    </message>
    <message>
        <source>Your order for this delivery date closes in less than 5 minutes. Check out now to keep your changes.</source>
        <translation>Votre commande pour cette date de livraison se ferme dans moins de 5 minutes. Passez à la caisse maintenant pour garder vos modifications.</translation>
    </message>
    <message>
        <source>The order deadline has passed</source>
        <translation>La date limite de commande est passée</translation>
    </message>
    <message>
        <source>Changes that were not sent for that date were removed. Your cart now shows the next open delivery date.</source>
        <translation>Les modifications non envoyées pour cette date ont été retirées. Votre panier affiche maintenant la prochaine date de livraison ouverte.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Your orders could not be loaded</source>
        <translation>Vos commandes n&apos;ont pas pu être chargées</translation>
    </message>
    <message>
        <source>You are signed in, but the orders you already placed did not arrive, so your cart is not ready and check-out waits. Check your connection and try again.</source>
        <translation>Vous êtes connecté, mais les commandes que vous avez déjà passées ne sont pas arrivées; votre panier n&apos;est donc pas prêt et le passage à la caisse attend. Vérifiez votre connexion et réessayez.</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Changes not sent in time</source>
        <translation>Modifications non envoyées à temps</translation>
    </message>
    <message>
        <source>The order deadline of %1 passed before your changes were sent, so they were removed. Your cart shows the next open delivery date.</source>
        <translation>L’heure limite de commande du %1 est passée avant l’envoi de vos modifications; elles ont donc été retirées. Votre panier affiche la prochaine date de livraison ouverte.</translation>
    </message>
    <message>
        <source>Your cart now shows the next open delivery date.</source>
        <translation>Votre panier affiche maintenant la prochaine date de livraison ouverte.</translation>
    </message>
</context>
<context>
    <name>LanguageChooser</name>
    <message>
        <source>System language</source>
        <translation>Langue du système</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
</context>
<context>
    <name>LoadFailedNotice</name>
    <message>
        <source>You are offline, so this list could not be loaded. It loads as soon as the connection is back.</source>
        <translation>Vous êtes hors ligne : cette liste n’a pas pu être chargée. Elle se chargera dès le retour de la connexion.</translation>
    </message>
    <message>
        <source>This list could not be loaded. Please try again.</source>
        <translation>Cette liste n’a pas pu être chargée. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Zelto Mobile</source>
        <translation>Zelto Mobile</translation>
    </message>
    <message>
        <source>Cart</source>
        <translation>Panier</translation>
    </message>
    <message>
        <source>Shop</source>
        <translation>Épicerie</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Delivery</source>
        <translation>Livraison</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>%1, 1 item</source>
        <translation>%1, 1 article</translation>
    </message>
    <message>
        <source>%1, %2 items</source>
        <translation>%1, %2 articles</translation>
    </message>
</context>
<context>
    <name>MainCategoriesPage</name>
    <message>
        <source>Shop</source>
        <translation>Épicerie</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Se connecter</translation>
    </message>
</context>
<context>
    <name>MainCategoriesView</name>
    <message>
        <source>Please log in to view this page.</source>
        <translation>Veuillez vous connecter pour voir cette page.</translation>
    </message>
</context>
<context>
    <name>OfflineBanner</name>
    <message>
        <source>You are offline. You can browse what you saw and change your cart; sending the order waits for the connection.</source>
        <translation>Vous êtes hors ligne. Vous pouvez parcourir ce que vous avez déjà vu et modifier votre panier; l’envoi de la commande attend le retour de la connexion.</translation>
    </message>
    <message>
        <source>You are back online.</source>
        <translation>Vous êtes de nouveau en ligne.</translation>
    </message>
</context>
<context>
    <name>OrderAgain</name>
    <message>
        <source>Nothing was added: the delivery date or the customer changed meanwhile.</source>
        <translation>Rien n’a été ajouté : la date de livraison ou le client a changé entre-temps.</translation>
    </message>
    <message>
        <source>Nothing was added to your cart.</source>
        <translation>Rien n’a été ajouté à votre panier.</translation>
    </message>
    <message>
        <source>Products added to your cart: %1. Nothing is sent until you check out.</source>
        <translation>Produits ajoutés à votre panier : %1. Rien n’est envoyé avant que vous passiez la commande.</translation>
    </message>
    <message>
        <source>%1: %2 added, the most one order may hold</source>
        <translation>%1 : %2 ajoutés, le maximum permis par commande</translation>
    </message>
    <message>
        <source>%1: left out, already at the most one order may hold (%2)</source>
        <translation>%1 : laissé de côté, déjà au maximum permis par commande (%2)</translation>
    </message>
    <message>
        <source>%1: left out, no longer offered for this date</source>
        <translation>%1 : laissé de côté, n’est plus offert pour cette date</translation>
    </message>
    <message>
        <source>%1: left out, out of stock</source>
        <translation>%1 : laissé de côté, en rupture de stock</translation>
    </message>
    <message>
        <source>%1: left out, could not be checked without a connection</source>
        <translation>%1 : laissé de côté, vérification impossible sans connexion</translation>
    </message>
</context>
<context>
    <name>OrderAgainButton</name>
    <message>
        <source>Checking the catalogue…</source>
        <translation>Vérification du catalogue…</translation>
    </message>
    <message>
        <source>Order these again</source>
        <translation>Commander de nouveau</translation>
    </message>
    <message>
        <source>Order these again: %1</source>
        <translation>Commander de nouveau : %1</translation>
    </message>
</context>
<context>
    <name>OrderAgainSummary</name>
    <message>
        <source>You are offline: checked against the catalogue as it was last seen.</source>
        <translation>Vous êtes hors ligne : vérifié selon le catalogue tel que vu la dernière fois.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Undo order again</source>
        <translation>Annuler la nouvelle commande</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OrderSuccessPage</name>
    <message>
        <source>Thank You!</source>
        <translation>Merci!</translation>
    </message>
    <message>
        <source>Thank you! Your order for %1 is in.</source>
        <translation>Merci! Votre commande du %1 est bien reçue.</translation>
    </message>
    <message>
        <source>View Order</source>
        <translation>Voir la commande</translation>
    </message>
    <message>
        <source>Customer Service</source>
        <translation>Service à la clientèle</translation>
    </message>
    <message>
        <source>Delivery on %1</source>
        <translation>Livraison le %1</translation>
    </message>
    <message>
        <source>You can change this order until %1.</source>
        <translation>Vous pouvez modifier cette commande jusqu’au %1.</translation>
    </message>
    <message>
        <source>Your order</source>
        <translation>Votre commande</translation>
    </message>
    <message>
        <source>%1 ×</source>
        <translation>%1 ×</translation>
    </message>
    <message>
        <source>No products on this order.</source>
        <translation>Aucun produit dans cette commande.</translation>
    </message>
    <message>
        <source>Total %1</source>
        <translation>Total %1</translation>
    </message>
</context>
<context>
    <name>PaymentSelectionPage</name>
    <message>
        <source>Select Payment</source>
        <translation>Choisir le paiement</translation>
    </message>
    <message>
        <source>How would you like to pay for your deliveries?</source>
        <translation>Comment souhaitez-vous payer vos livraisons?</translation>
    </message>
    <message>
        <source>Use the card on file</source>
        <translation>Utiliser la carte au dossier</translation>
    </message>
    <message>
        <source>Add a new card</source>
        <translation>Ajouter une nouvelle carte</translation>
    </message>
</context>
<context>
    <name>ProductDetailsInfoPage</name>
    <message>
        <source>Product Details</source>
        <translation>Détails du produit</translation>
    </message>
</context>
<context>
    <name>ProductDetailsInfoView</name>
    <message>
        <source>DESCRIPTION</source>
        <translation>DESCRIPTION</translation>
    </message>
    <message>
        <source>INGREDIENTS</source>
        <translation>INGRÉDIENTS</translation>
    </message>
</context>
<context>
    <name>ProductDetailsPage</name>
    <message>
        <source>Product</source>
        <translation>Produit</translation>
    </message>
    <message>
        <source>Item %1</source>
        <translation>Article %1</translation>
    </message>
    <message>
        <source>per %1</source>
        <translation>par %1</translation>
    </message>
    <message>
        <source>Total %1</source>
        <translation>Total %1</translation>
    </message>
    <message>
        <source>Description and ingredients ›</source>
        <translation>Description et ingrédients ›</translation>
    </message>
    <message>
        <source>One less</source>
        <translation>Un de moins</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantité</translation>
    </message>
    <message>
        <source>One more</source>
        <translation>Un de plus</translation>
    </message>
    <message>
        <source>Add to cart</source>
        <translation>Ajouter au panier</translation>
    </message>
    <message>
        <source>Description and ingredients</source>
        <translation>Description et ingrédients</translation>
    </message>
    <message>
        <source>Out of stock</source>
        <translation>En rupture de stock</translation>
    </message>
</context>
<context>
    <name>ProductDetailsView</name>
    <message>
        <source>Out of stock</source>
        <translation>En rupture de stock</translation>
    </message>
</context>
<context>
    <name>ProductGrid</name>
    <message>
        <source>1 product for “%1”</source>
        <translation>1 produit pour « %1 »</translation>
    </message>
    <message>
        <source>%1 products for “%2”</source>
        <translation>%1 produits pour « %2 »</translation>
    </message>
    <message>
        <source>No products found.</source>
        <translation>Aucun produit trouvé.</translation>
    </message>
    <message>
        <source>Nothing matches “%1”. Check the spelling, or try a shorter or more general word, such as “apple” instead of “red apples”.</source>
        <translation>Rien ne correspond à « %1 ». Vérifiez l’orthographe ou essayez un mot plus court ou plus général, comme « pomme » au lieu de « pommes rouges ».</translation>
    </message>
    <message>
        <source>There is nothing here for this delivery date. Try a search, or another category.</source>
        <translation>Il n’y a rien ici pour cette date de livraison. Essayez une recherche ou une autre catégorie.</translation>
    </message>
    <message>
        <source>Show all products again</source>
        <translation>Afficher tous les produits</translation>
    </message>
</context>
<context>
    <name>ProductPicture</name>
    <message>
        <source>Picture of %1</source>
        <translation>Photo de %1</translation>
    </message>
</context>
<context>
    <name>ProductRow</name>
    <message>
        <source>Special %1</source>
        <translation>Spécial %1</translation>
    </message>
    <message>
        <source>Save %1</source>
        <translation>Économisez %1</translation>
    </message>
    <message>
        <source>Out of stock</source>
        <translation>En rupture de stock</translation>
    </message>
    <message>
        <source>%1 in cart</source>
        <translation>%1 dans le panier</translation>
    </message>
    <message>
        <source>none in cart</source>
        <translation>aucun dans le panier</translation>
    </message>
    <message>
        <source>Add %1 to the cart</source>
        <translation>Ajouter %1 au panier</translation>
    </message>
    <message>
        <source>One less %1</source>
        <translation>Un de moins : %1</translation>
    </message>
    <message>
        <source>One more %1</source>
        <translation>Un de plus : %1</translation>
    </message>
    <message>
        <source>%1 is out of stock</source>
        <translation>%1 est en rupture de stock</translation>
    </message>
</context>
<context>
    <name>ProductsView</name>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
</context>
<context>
    <name>QuickRegistrationPage</name>
    <message>
        <source>Registration</source>
        <translation>Inscription</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nom de famille</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>Adresse courriel</translation>
    </message>
    <message>
        <source>Password (at least 6 characters)</source>
        <translation>Mot de passe (au moins 6 caractères)</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Confirmer le mot de passe</translation>
    </message>
    <message>
        <source>Postal / Zip code</source>
        <translation>Code postal / ZIP</translation>
    </message>
    <message>
        <source>Promotion code (optional)</source>
        <translation>Code promotionnel (facultatif)</translation>
    </message>
    <message>
        <source>How did you hear about us?</source>
        <translation>Comment avez-vous entendu parler de nous?</translation>
    </message>
    <message>
        <source>Please choose</source>
        <translation>Veuillez choisir</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>S&apos;inscrire</translation>
    </message>
</context>
<context>
    <name>QuickRegistrationView</name>
    <message>
        <source>Please enter a First Name.</source>
        <translation>Veuillez entrer un prénom.</translation>
    </message>
    <message>
        <source>Please enter a Last Name.</source>
        <translation>Veuillez entrer un nom de famille.</translation>
    </message>
    <message>
        <source>Please enter an Email.</source>
        <translation>Veuillez entrer une adresse courriel.</translation>
    </message>
    <message>
        <source>Please enter a Password of at least 6 characters.</source>
        <translation>Veuillez entrer un mot de passe d&apos;au moins 6 caractères.</translation>
    </message>
    <message>
        <source>Please enter the same password for confirmation.</source>
        <translation>Veuillez entrer le même mot de passe pour le confirmer.</translation>
    </message>
    <message>
        <source>Please enter a Postal/Zip Code.</source>
        <translation>Veuillez entrer un code postal ou ZIP.</translation>
    </message>
    <message>
        <source>Sorry, ZELTO does not deliver to this region.</source>
        <translation>Désolé, ZELTO ne livre pas dans cette région.</translation>
    </message>
    <message>
        <source>Your postal code could not be checked just now. Please try again.</source>
        <translation>Votre code postal n&apos;a pas pu être vérifié pour l&apos;instant. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Your registration could not be sent just now. Please try again.</source>
        <translation>Votre inscription n&apos;a pas pu être envoyée pour l&apos;instant. Veuillez réessayer.</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Sign In</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Changes not sent yet</source>
        <translation>Modifications pas encore envoyées</translation>
    </message>
    <message>
        <source>Your cart has changes that are not sent yet. Signing out drops them.</source>
        <translation>Votre panier contient des changements qui ne sont pas encore envoyés. Vous déconnecter les abandonne.</translation>
    </message>
    <message>
        <source>Sign out and drop them</source>
        <translation>Me déconnecter et les abandonner</translation>
    </message>
    <message>
        <source>Send them</source>
        <translation>Les envoyer</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Plus</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>About ZELTO</source>
        <translation>À propos de ZELTO</translation>
    </message>
    <message>
        <source>My Standing Order</source>
        <translation>Ma commande permanente</translation>
    </message>
    <message>
        <source>My Account</source>
        <translation>Mon compte</translation>
    </message>
    <message>
        <source>Payment Information</source>
        <translation>Renseignements de paiement</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Nous joindre</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Renseignements sur l&apos;appareil</translation>
    </message>
    <message>
        <source>Please log in to view this page.</source>
        <translation>Veuillez vous connecter pour voir cette page.</translation>
    </message>
</context>
<context>
    <name>ShoppingCartPage</name>
    <message>
        <source>Cart</source>
        <translation>Panier</translation>
    </message>
    <message>
        <source>Please log in to view this page.</source>
        <translation>Veuillez vous connecter pour voir cette page.</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Your cart for this delivery date is empty.</source>
        <translation>Votre panier pour cette date de livraison est vide.</translation>
    </message>
    <message>
        <source>%1 items, subtotal %2</source>
        <translation>%1 articles, sous-total %2</translation>
    </message>
    <message>
        <source>Promotion code</source>
        <translation>Code promotionnel</translation>
    </message>
    <message>
        <source>Check Out</source>
        <translation>Passer à la caisse</translation>
    </message>
    <message>
        <source>Your order was not sent</source>
        <translation>Votre commande n&apos;a pas été envoyée</translation>
    </message>
    <message>
        <source>The order could not reach us. Please check your connection and try again.</source>
        <translation>La commande ne nous est pas parvenue. Vérifiez votre connexion et réessayez.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Start Shopping</source>
        <translation>Commencer à magasiner</translation>
    </message>
    <message>
        <source>Delivery on %1</source>
        <translation>Livraison le %1</translation>
    </message>
    <message>
        <source>Changes until %1</source>
        <translation>Modifiable jusqu’au %1</translation>
    </message>
    <message>
        <source>Products %1</source>
        <translation>Produits %1</translation>
    </message>
    <message>
        <source>Promotions %1</source>
        <translation>Promotions %1</translation>
    </message>
</context>
<context>
    <name>ShoppingCartRow</name>
    <message>
        <source>Promotion</source>
        <translation>Promotion</translation>
    </message>
    <message>
        <source>Save %1</source>
        <translation>Économisez %1</translation>
    </message>
    <message>
        <source>quantity %1</source>
        <translation>quantité %1</translation>
    </message>
    <message>
        <source>regular price %1</source>
        <translation>prix régulier %1</translation>
    </message>
    <message>
        <source>Quantity of %1</source>
        <translation>Quantité de %1</translation>
    </message>
    <message>
        <source>Details of %1</source>
        <translation>Détails de %1</translation>
    </message>
    <message>
        <source>%1 off</source>
        <translation>%1 de rabais</translation>
    </message>
    <message>
        <source>%1 each</source>
        <translation>%1 chacun</translation>
    </message>
    <message>
        <source>Out of stock</source>
        <translation>En rupture de stock</translation>
    </message>
    <message>
        <source>One less %1</source>
        <translation>Un de moins : %1</translation>
    </message>
    <message>
        <source>One more %1</source>
        <translation>Un de plus : %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Retirer %1</translation>
    </message>
</context>
<context>
    <name>ShoppingCartView</name>
    <message>
        <source>Please log in to view this page.</source>
        <translation>Veuillez vous connecter pour voir cette page.</translation>
    </message>
    <message>
        <source>Your existing orders are not loaded yet, so your order cannot be sent. Please try again in a moment.</source>
        <translation>Vos commandes existantes ne sont pas encore chargées, votre commande ne peut donc pas être envoyée. Veuillez réessayer dans un instant.</translation>
    </message>
    <message>
        <source>Your cart has no changes to send.</source>
        <translation>Votre panier n&apos;a aucune modification à envoyer.</translation>
    </message>
    <message>
        <source>Not included in this subtotal.</source>
        <translation>Non compris dans ce sous-total.</translation>
    </message>
    <message>
        <source>Taken off your total.</source>
        <translation>Déduit de votre total.</translation>
    </message>
    <message>
        <source>For orders over %1: add %2 more to get it.</source>
        <translation>Pour les commandes de plus de %1 : ajoutez %2 pour en profiter.</translation>
    </message>
    <message>
        <source>Taken off once your cart holds products.</source>
        <translation>Déduit dès que votre panier contient des produits.</translation>
    </message>
</context>
<context>
    <name>SignInController</name>
    <message>
        <source>No internet connection or your mobile data is off</source>
        <translation>Aucune connexion Internet ou vos données mobiles sont désactivées</translation>
    </message>
</context>
<context>
    <name>SignInPage</name>
    <message>
        <source>Sign In</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Fresh local groceries, delivered to your door.</source>
        <translation>L&apos;épicerie fraîche et locale, livrée à votre porte.</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>Adresse courriel</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Mot de passe oublié?</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>S&apos;inscrire</translation>
    </message>
    <message>
        <source>Test alerts</source>
        <translation>Tester les alertes</translation>
    </message>
</context>
<context>
    <name>SignInView</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>SpecialsPage</name>
    <message>
        <source>Weekly Specials</source>
        <translation>Spéciaux de la semaine</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
</context>
<context>
    <name>StandingOrderPage</name>
    <message>
        <source>Standing Order</source>
        <translation>Commande permanente</translation>
    </message>
    <message>
        <source>You have no standing order yet.</source>
        <translation>Vous n&apos;avez pas encore de commande permanente.</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Site Web</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Products in your standing order: %1</source>
        <translation>Produits de votre commande permanente : %1</translation>
    </message>
</context>
<context>
    <name>StandingOrderRow</name>
    <message>
        <source>Reg.</source>
        <translation>Rég.</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Spécial</translation>
    </message>
    <message>
        <source>Save %1</source>
        <translation>Rabais %1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>StandingOrderView</name>
    <message>
        <source>Cart: %1 items, %2</source>
        <translation>Panier&#xa0;: %1 art., %2</translation>
    </message>
    <message>
        <source>Please note: You are currently shopping for delivery on %1 and your standing order on %2s will remain as it is.</source>
        <translation>Veuillez noter&#xa0;: vous magasinez présentement pour la livraison du %1, et votre commande permanente du %2 restera telle quelle.</translation>
    </message>
    <message>
        <source>Your standing order could not be checked just now. Please come back to it later.</source>
        <translation>Votre commande permanente n&apos;a pas pu être vérifiée pour l&apos;instant. Veuillez y revenir plus tard.</translation>
    </message>
    <message>
        <source>Your standing order is updated. The quantities changed since are not sent yet.</source>
        <translation>Votre commande permanente est mise à jour. Les quantités changées depuis ne sont pas encore envoyées.</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Sign In</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Back to %1</source>
        <translation>Retour à %1</translation>
    </message>
</context>
<context>
    <name>UserAgreementPage</name>
    <message>
        <source>ZELTO User Agreement</source>
        <translation>Conditions d&apos;utilisation de ZELTO</translation>
    </message>
    <message>
        <source>Disagree</source>
        <translation>Refuser</translation>
    </message>
    <message>
        <source>Agree</source>
        <translation>Accepter</translation>
    </message>
</context>
<context>
    <name>WelcomeCachedCartPopup</name>
    <message>
        <source>Changes not sent yet</source>
        <translation>Modifications pas encore envoyées</translation>
    </message>
    <message>
        <source>Kept from your last visit, for %1. View them in your cart, or ignore them.</source>
        <translation>Conservées depuis votre dernière visite, pour le %1. Consultez-les dans votre panier ou ignorez-les.</translation>
    </message>
    <message>
        <source>Your order for %1 has changes that were not sent. View them in your cart, or ignore them and go to the day you chose.</source>
        <translation>Votre commande du %1 contient des modifications qui n&apos;ont pas été envoyées. Consultez-les dans votre panier ou ignorez-les et passez au jour choisi.</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Produit</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Prix</translation>
    </message>
    <message>
        <source>Qty</source>
        <translation>Qté</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Ignore changes</source>
        <translation>Ignorer les modifications</translation>
    </message>
    <message>
        <source>View changes</source>
        <translation>Voir les modifications</translation>
    </message>
    <message>
        <source>%1, price %2, change %3, total %4</source>
        <translation>%1, prix %2, changement %3, total %4</translation>
    </message>
</context>
<context>
    <name>WelcomeCalendar</name>
    <message>
        <source>Pick a delivery day</source>
        <translation>Choisir une date</translation>
    </message>
    <message>
        <source>Selected delivery day: %1</source>
        <translation>Jour de livraison choisi : %1</translation>
    </message>
    <message>
        <source>, selected</source>
        <translation>, choisi</translation>
    </message>
    <message>
        <source>Order deadline %1</source>
        <translation>Heure limite de la commande : %1</translation>
    </message>
</context>
<context>
    <name>WelcomePage</name>
    <message>
        <source>Welcome</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Welcome back</source>
        <translation>Bon retour</translation>
    </message>
    <message>
        <source>This week&apos;s order ›</source>
        <translation>Commande de la semaine ›</translation>
    </message>
    <message>
        <source>Delivery date</source>
        <translation>Date de livraison</translation>
    </message>
    <message>
        <source>Order by</source>
        <translation>Commander avant le</translation>
    </message>
    <message>
        <source>Shop by category</source>
        <translation>Par catégorie</translation>
    </message>
    <message>
        <source>Weekly specials</source>
        <translation>Spéciaux</translation>
    </message>
    <message>
        <source>This week&apos;s order</source>
        <translation>Commande de cette semaine</translation>
    </message>
</context>
<context>
    <name>WelcomeView</name>
    <message>
        <source>S</source>
        <comment>Sunday</comment>
        <translation>D</translation>
    </message>
    <message>
        <source>M</source>
        <comment>Monday</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>T</source>
        <comment>Tuesday</comment>
        <translation>M</translation>
    </message>
    <message>
        <source>W</source>
        <comment>Wednesday</comment>
        <translation>M</translation>
    </message>
    <message>
        <source>T</source>
        <comment>Thursday</comment>
        <translation>J</translation>
    </message>
    <message>
        <source>F</source>
        <comment>Friday</comment>
        <translation>V</translation>
    </message>
    <message>
        <source>S</source>
        <comment>Saturday</comment>
        <translation>S</translation>
    </message>
    <message>
        <source>Please log in to view this page.</source>
        <translation>Veuillez vous connecter pour voir cette page.</translation>
    </message>
    <message>
        <source>no delivery</source>
        <translation>aucune livraison</translation>
    </message>
</context>
</TS>
