// The catalogue load: any catalogue file loads, and the geometry of every
// sheet it yields can be asked for.
#include "FuzzSupport.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // LoadCatalogue reads from a folder, so each input first replaces the previous tessavo.ini on
    // disk.
    FuzzSupport::WriteInput(QStringLiteral("tessavo.ini"), data, size);
    TCatalogue Catalogue;
    LoadCatalogue(Catalogue, CataloguePaths::InFolder(FuzzSupport::Folder()), LoadMode::ReadOnly);
    // Dimensions alone do not count as reached; the input must yield a sticky or a quire.
    if (!Catalogue.Stickies.empty() || !Catalogue.Quires.empty())
        FuzzSupport::Reached();
    for (const auto &q : Catalogue.Quires) {
        (void)q->StickyCount();
        // StickyPerColumn bounds the index given to CalcLeft, and StickyPerRow the one given to
        // CalcTop. A count of zero or less skips its loop.
        for (int c = 0; c < q->StickyPerColumn(false); ++c)
            (void)q->CalcLeft(c);
        for (int r = 0; r < q->StickyPerRow(false); ++r)
            (void)q->CalcTop(r);
        (void)QuireLine(*q, Catalogue.Format);
    }
    for (const auto &s : Catalogue.Stickies)
        (void)StickyLine(*s, Catalogue.Format);
    // Dimensions are walked on their own too, so one that no sheet uses is still exercised.
    for (const auto &d : Catalogue.Dimensions) {
        (void)d->DefLeft();
        (void)d->DefTop();
        (void)d->AsString();
    }
    (void)Catalogue.NextStickyID();
    (void)Catalogue.NextQuireID();
    return 0;
}
