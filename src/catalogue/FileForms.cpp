/*
 * Works out how the catalogue's text files are decoded and in what encoding and line ends they are
 * written back, weighing what a file's bytes show against what the entry's catalogue line says.
 * CatalogueForm gives the form of the catalogue file, OwnFileForm builds on it for a design's or
 * sheet's file, and OwnFileBytes encodes the text in the result. WriteOwnFile reads the entry from
 * disk and puts those bytes in place. The last two functions find the characters that such a form
 * cannot hold.
 */
#include "catalogue/FileForms.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"

#include <QCoreApplication>

using TextFile::TEncoding;
using TextFile::TLeaning;
using TextFile::TTextForm;

namespace {

TLeaning leaningOf(const TTextForm &form)
{
    return form.Encoding == TEncoding::Cp1250 ? TLeaning::Cp1250 : TLeaning::Utf8;
}

// The catalogue file's form as a file of Data/ takes it: without a
// byte-order mark, which would hide the first section from the original
// program, and in UTF-8 where the catalogue is in UTF-16.
TTextForm dataFileForm(TTextForm form)
{
    if (form.Encoding != TEncoding::Cp1250)
        form.Encoding = TEncoding::Utf8;
    form.ByteOrderMark = false;
    return form;
}

TEntryMark markOf(const TCatalogue &catalogue, TEntryKind kind, const QString &id)
{
    if (kind == TEntryKind::Sticky) {
        const TSticky *sticky = catalogue.FindStickyById(id);
        return sticky ? sticky->Mark() : TEntryMark{};
    }
    // An id that no sheet has gives a default mark, as an unknown design does, so callers need no
    // check.
    for (const auto &quire : catalogue.Quires)
        if (quire->ID() == id)
            return quire->Mark();
    return TEntryMark{};
}

}  // namespace

TLeaning CatalogueLeaning(const QByteArray &bytes)
{
    // Without this an empty file, having no marks, could end up as Windows-1250 below.
    if (bytes.isEmpty())
        return TLeaning::Utf8;
    if (const auto ends = TextFile::LeaningOfLineEnds(bytes))
        return *ends;
    // The keys are sought in the raw bytes, because the text cannot be decoded before its leaning
    // is known.
    const bool marked =
        bytes.contains(LastStickyIDKey.toLatin1() + '=') || bytes.contains(LastQuireIDKey.toLatin1() + '=');
    return marked ? TLeaning::Utf8 : TLeaning::Cp1250;
}

TTextForm CatalogueForm(const TCatalogue &catalogue)
{
    const QString path = catalogue.File ? catalogue.File->FileName() : catalogue.Paths.CatalogFile;
    // A missing path or a failed read counts as an empty file, which leans to UTF-8.
    const QByteArray bytes = path.isEmpty() ? QByteArray() : TextFile::ReadTextBytes(path).value_or(QByteArray());
    return TextFile::FormOf(bytes, CatalogueLeaning(bytes));
}

TLeaning OwnFileLeaning(const TCatalogue &catalogue, TEntryKind kind, const QByteArray &bytes, bool inUtf8)
{
    if (inUtf8)
        return TLeaning::Utf8;
    // This program writes every object's place in millimetres as well.
    if (kind == TEntryKind::Sticky && !bytes.contains("TopMm="))
        return TLeaning::Cp1250;
    // The fallback is the form held in the catalogue object; unlike CatalogueForm, it reads no
    // file.
    return TextFile::LeaningOfLineEnds(bytes).value_or(leaningOf(catalogue.TextForm));
}

TLeaning OwnFileLeaning(const TCatalogue &catalogue, TEntryKind kind, const QString &id, const QByteArray &bytes)
{
    // A file of ASCII alone reads the same either way: no design or sheet
    // need be looked up for it.
    if (TextFile::IsAscii(bytes))
        return TLeaning::Utf8;
    return OwnFileLeaning(catalogue, kind, bytes, markOf(catalogue, kind, id).FileInUtf8);
}

TTextForm OwnFileForm(const TCatalogue &catalogue, TEntryKind kind, const TEntryOnDisk &now)
{
    const TTextForm ofCatalogue = dataFileForm(CatalogueForm(catalogue));
    if (!now.File || now.File->isEmpty())
        return ofCatalogue;
    const bool inUtf8 = now.Line && MarkOfLine(*now.Line).FileInUtf8;
    TTextForm form = TextFile::FormOf(*now.File, OwnFileLeaning(catalogue, kind, *now.File, inUtf8));
    // Only the encoding is replaced: a UTF-8 file with CR LF in a Windows-1250 catalogue gives
    // Windows-1250, still with CR LF.
    if (inUtf8)
        form.Encoding = ofCatalogue.Encoding;
    return form;
}

QByteArray OwnFileBytes(const TCatalogue &catalogue, TEntryKind kind, const TEntryOnDisk &now, const QString &text,
                        bool inUtf8)
{
    TTextForm form = OwnFileForm(catalogue, kind, now);
    if (inUtf8)
        form = TTextForm{TEncoding::Utf8, false, form.LineEnd};
    if (!now.File || now.File->isEmpty())
        return TextFile::Encode(text, form);
    // The two flags can differ: wasUtf8 says how the old bytes are read, inUtf8 how the new ones
    // are written. With true and false, the old text is read as UTF-8 and the new text takes the
    // catalogue's encoding.
    const bool wasUtf8 = now.Line && MarkOfLine(*now.Line).FileInUtf8;
    return TextFile::EncodeOver(text, *now.File, OwnFileLeaning(catalogue, kind, *now.File, wasUtf8), form);
}

bool WriteOwnFile(const TCatalogue &catalogue, TEntryKind kind, const QString &id, const QString &text, QString *error)
{
    // The form depends on the bytes read here, and the file is replaced further down. This
    // function does not take TCatalogueLock itself, so the caller has to hold it across both
    // steps.
    const TEntryOnDisk now = ReadEntryOnDisk(catalogue, kind, id);
    // The line stays as it is, and with it what it says of the file.
    const bool inUtf8 = now.Line && MarkOfLine(*now.Line).FileInUtf8;
    const QString path = kind == TEntryKind::Sticky ? catalogue.StickyDefFileName(id) : catalogue.QuireDefFileName(id);
    if (TextFile::WriteBytesAtomic(path, OwnFileBytes(catalogue, kind, now, text, inUtf8)))
        return true;
    if (error)
        *error = QStringLiteral("Unable to write to %1").arg(path);
    return false;
}

QString MissingCharacters(const QString &text, const TTextForm &form)
{
    if (form.Encoding != TEncoding::Cp1250)
        return QString();
    QStringList quoted;
    // Going by code points keeps a character made of two UTF-16 units, such as U+1F600, whole
    // within one pair of quotes.
    for (const char32_t c : TextFile::NotInCp1250(text).toUcs4())
        quoted << QStringLiteral("„%1”").arg(QString::fromUcs4(&c, 1));
    return quoted.join(QStringLiteral(", "));
}

QString NameEncodingProblem(const TCatalogue &catalogue, const QString &name)
{
    const QString missing = MissingCharacters(name, CatalogueForm(catalogue));
    if (missing.isEmpty())
        return QString();
    return QCoreApplication::translate("FileForms",
                                       "Katalog je u kodnoj stranici Windows-1250, u kojoj ga čita i izvorni program, "
                                       "a ona nema ove znakove naziva: %1. Zamijenite ih drugima.")
        .arg(missing);
}
