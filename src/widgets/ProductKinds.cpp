/*
 * Turns a product's English description into the Croatian text shown for it. ProductKindText()
 * first asks for the current language, then brings the description to the form of the glossary's
 * keys and looks it up as a whole. A description that is not in the glossary comes back exactly as
 * it was given, so the result is blank only for a blank description. The glossary is built on
 * first use and shared by later calls. The product dialog both shows the result and searches in
 * it.
 */
#include "widgets/ProductKinds.h"

#include "core/Language.h"

#include <QHash>

namespace {

// The database's categories and the descriptions its products share, in
// lower case with single spaces.
const QHash<QString, QString> &glossary()
{
    // The keys must be lower case with single spaces and none at the ends, since ProductKindText()
    // puts its argument in that form before looking; a key such as "Jar labels" would not be
    // found. Several keys may share one translation, as "name badge" and "name badges" do, but if
    // a key is entered twice the later entry replaces the earlier. The values are shown just as
    // they are written here.
    static const QHash<QString, QString> words = {
        // categories
        {QStringLiteral("any label"), QStringLiteral("Bilo koja naljepnica")},
        {QStringLiteral("any card"), QStringLiteral("Bilo koja kartica")},
        {QStringLiteral("round labels"), QStringLiteral("Okrugle naljepnice")},
        {QStringLiteral("elliptical labels"), QStringLiteral("Eliptične naljepnice")},
        {QStringLiteral("square labels"), QStringLiteral("Kvadratne naljepnice")},
        {QStringLiteral("rectangular labels"), QStringLiteral("Pravokutne naljepnice")},
        {QStringLiteral("business cards"), QStringLiteral("Posjetnice")},
        {QStringLiteral("name badge"), QStringLiteral("Kartice s imenom")},
        {QStringLiteral("name badges"), QStringLiteral("Kartice s imenom")},
        {QStringLiteral("cd/dvd or other media"), QStringLiteral("CD/DVD i drugi mediji")},
        {QStringLiteral("mailing/shipping products"), QStringLiteral("Za poštu i pošiljke")},
        {QStringLiteral("foldable cards"), QStringLiteral("Kartice za presavijanje")},
        {QStringLiteral("photo products"), QStringLiteral("Za fotografije")},
        {QStringLiteral("filing labels"), QStringLiteral("Naljepnice za arhivu")},
        // descriptions
        {QStringLiteral("rounded rectangular labels"), QStringLiteral("Pravokutne naljepnice zaobljenih kutova")},
        {QStringLiteral("rectangular copier labels"), QStringLiteral("Pravokutne naljepnice za fotokopirni uređaj")},
        {QStringLiteral("round and rectangular labels"), QStringLiteral("Okrugle i pravokutne naljepnice")},
        {QStringLiteral("cd/dvd labels"), QStringLiteral("Naljepnice za CD/DVD")},
        {QStringLiteral("cd labels"), QStringLiteral("Naljepnice za CD")},
        {QStringLiteral("cd inlet"), QStringLiteral("Umetak za kutiju CD-a")},
        {QStringLiteral("dvd inlet"), QStringLiteral("Umetak za kutiju DVD-a")},
        {QStringLiteral("address labels"), QStringLiteral("Adresne naljepnice")},
        {QStringLiteral("large address labels"), QStringLiteral("Velike adresne naljepnice")},
        {QStringLiteral("return address labels"), QStringLiteral("Naljepnice s adresom pošiljatelja")},
        {QStringLiteral("shipping labels"), QStringLiteral("Naljepnice za pošiljke")},
        {QStringLiteral("mailing labels"), QStringLiteral("Poštanske naljepnice")},
        {QStringLiteral("photo labels"), QStringLiteral("Naljepnice za fotografije")},
        {QStringLiteral("pvc labels"), QStringLiteral("PVC naljepnice")},
        {QStringLiteral("labels a4"), QStringLiteral("Naljepnice A4")},
        {QStringLiteral("labels a5"), QStringLiteral("Naljepnice A5")},
        {QStringLiteral("labels a6"), QStringLiteral("Naljepnice A6")},
        {QStringLiteral("full sheet labels"), QStringLiteral("Naljepnice preko cijelog arka")},
        {QStringLiteral("self-adhesive labels"), QStringLiteral("Samoljepljive naljepnice")},
        {QStringLiteral("multi-purpose labels"), QStringLiteral("Višenamjenske naljepnice")},
        {QStringLiteral("multipurpose labels"), QStringLiteral("Višenamjenske naljepnice")},
        {QStringLiteral("allround labels"), QStringLiteral("Višenamjenske naljepnice")},
        {QStringLiteral("mini labels"), QStringLiteral("Mini naljepnice")},
        {QStringLiteral("barcode labels"), QStringLiteral("Naljepnice za barkodove")},
        {QStringLiteral("divider labels"), QStringLiteral("Naljepnice za pregrade")},
        {QStringLiteral("diskette labels"), QStringLiteral("Naljepnice za diskete")},
        {QStringLiteral("floppy disk labels"), QStringLiteral("Naljepnice za diskete")},
        {QStringLiteral("file folder labels"), QStringLiteral("Naljepnice za fascikle")},
        {QStringLiteral("lever arch file labels"), QStringLiteral("Naljepnice za registratore")},
        {QStringLiteral("arch file labels"), QStringLiteral("Naljepnice za registratore")},
        {QStringLiteral("jar labels"), QStringLiteral("Naljepnice za staklenke")},
        {QStringLiteral("bottle labels"), QStringLiteral("Naljepnice za boce")},
        {QStringLiteral("wine bottle labels"), QStringLiteral("Naljepnice za vinske boce")},
        {QStringLiteral("water bottle labels"), QStringLiteral("Naljepnice za boce vode")},
        {QStringLiteral("plant labels"), QStringLiteral("Naljepnice za biljke")},
        {QStringLiteral("medical chart labels"), QStringLiteral("Naljepnice za medicinske kartone")},
        {QStringLiteral("video tape spine labels"), QStringLiteral("Naljepnice za hrbat videokasete")},
        {QStringLiteral("video tape face labels"), QStringLiteral("Naljepnice za videokasete")},
        {QStringLiteral("greeting cards"), QStringLiteral("Čestitke")},
        {QStringLiteral("membership cards"), QStringLiteral("Članske iskaznice")},
    };
    // A reference to the static table is returned, so it stays valid after the call and nothing is
    // copied.
    return words;
}

}  // namespace

QString ProductKindText(const QString &description)
{
    // The translations are Croatian text in themselves and do not pass through tr(), so for other
    // languages the table has to be skipped here. The language is asked for on each call, but
    // TfrmProducts keeps the answers it got when it was filled.
    if (CurrentLanguage() != TLanguage::Croatian)
        return description;
    // "CD/DVD  Labels" with two spaces becomes "cd/dvd labels" and gives "Naljepnice za CD/DVD".
    // The match is on the whole description: "blue jar labels" does not find "jar labels". The
    // second argument is the untouched description, so an unknown one keeps its own capitals and
    // spacing.
    return glossary().value(description.simplified().toLower(), description);
}
