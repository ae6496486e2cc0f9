/*
 * Turns the objects of a label design into INI text and back, one section per object. Saving goes
 * from SaveStickyObjects through StickyObjectsText to writeObject; loading goes from
 * LoadStickyObjects, which checks and reads the file, through ReadStickyObjects to readObject.
 * What a load cannot use is dropped with a line in one of two optional lists, which SkippedMessage
 * and LeftOutMessage turn into text for the user. Loading sets no pictures: LoadObjectPictures is
 * a second step over the filled list.
 */
#include "label/StickyDefinitionFile.h"

#include "catalogue/Catalogue.h"
#include "catalogue/FileForms.h"
#include "core/IniFile.h"
#include "core/NumberFormat.h"
#include "core/Paths.h"
#include "core/TextFile.h"
#include "core/Units.h"
#include "graphics/PictureFile.h"
#include "label/ObjectKeys.h"
#include "label/ObjectKinds.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <set>

namespace {

QString millimetreText(TThousandths value)
{
    return Numbers::FormatGeneral(Units::ThousandthsToMm(value).Value(), FileNumbers);
}

// Rotations are matched as text, so a value outside these four falls back to the first, no
// rotation.
const QStringList RotationNames = {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"),
                                   QStringLiteral("270")};

// A value without line breaks or other control characters (each a blank)
// and without the blanks around it, which reading would drop.
QString oneLine(QString value)
{
    // Blanks are put in before trimming, so a line break at the end disappears while one inside
    // stays as a blank: "a\nb\n" becomes "a b".
    for (QChar &c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    return value.trimmed();
}

// The keys of the box, which every kind has, then the kind's own.
void writeObject(IniDocument &doc, const TStickyObject &object)
{
    // The tag names the section, so tags must differ within a design and lie in 1 to MaxObjectTag:
    // ReadStickyObjects refuses other numbers and reads one section per number.
    const TElementBox &box = object.Box();
    TKeyWriter keys(doc, QString::number(box.Tag));
    keys.Int(QStringLiteral("Type"), int(object.Kind()));
    keys.Int(QStringLiteral("Top"), box.Top.Value());
    keys.Int(QStringLiteral("Left"), box.Left.Value());
    keys.Int(QStringLiteral("Height"), box.Height.Value());
    keys.Int(QStringLiteral("Width"), box.Width.Value());
    keys.String(QStringLiteral("TopMm"), millimetreText(box.ExactTop()));
    keys.String(QStringLiteral("LeftMm"), millimetreText(box.ExactLeft()));
    keys.String(QStringLiteral("HeightMm"), millimetreText(box.ExactHeight()));
    keys.String(QStringLiteral("WidthMm"), millimetreText(box.ExactWidth()));
    // Zero is left unwritten because readObject takes a missing key as 0.
    if (object.Turns() && box.Rotation != 0)
        keys.Int(QStringLiteral("Rotation"), box.Rotation);
    object.WriteKeys(keys);
    // Only where there is a condition, so that a design without any is
    // written as before; on one line, as the key's value is read.
    if (!object.PrintIf().trimmed().isEmpty())
        keys.String(QStringLiteral("PrintIf"), oneLine(object.PrintIf()));
}

// Reads one section into a new object. The caller has already checked that the tag is in range and
// not yet taken.
void readObject(const TKeyReader &r, std::int32_t tag, const TObjectParent &parent, TStickyObjectList &into,
                QStringList *skipped, QStringList *leftOut)
{
    const std::int32_t type = r.Int("Type", 0);
    // The kind comes first, since the object it creates does the reading of its own keys further
    // down. The object is handed to the list here; the pointer is just borrowed to fill it in.
    TStickyObject *object = CreateStickyObjectOfType(parent, type, into, tag);
    if (!object) {
        if (skipped)
            *skipped << QCoreApplication::translate("DefinitionFile", "objekt %1: nepoznata vrsta objekta (Type=%2)")
                            .arg(tag)
                            .arg(type);
        return;
    }
    TElementBox &box = object->Box();
    // Without these keys the box lands in the top left corner, 45 pixels wide and 20 high.
    box.Top = r.Pixels("Top", 0);
    box.Left = r.Pixels("Left", 0);
    box.Height = r.Pixels("Height", 20);
    box.Width = r.Pixels("Width", 45);
    // A length's exact value, where the file has one, takes the place of its
    // pixels: the pixels are there for older readers.
    const std::pair<const char *, void (TElementBox::*)(TThousandths)> exact[] = {
        {"TopMm", &TElementBox::SetExactTop},
        {"LeftMm", &TElementBox::SetExactLeft},
        {"HeightMm", &TElementBox::SetExactHeight},
        {"WidthMm", &TElementBox::SetExactWidth}};
    // Each length is replaced on its own: a section with just WidthMm gets an exact width and
    // keeps the other three from the pixels above.
    for (const auto &[key, set] : exact)
        if (const auto value = r.Millimetres(key))
            (box.*set)(*value);
    // Named gives a position in RotationNames, not degrees: "270" gives 3, which is looked up
    // again and converted to 270.
    if (object->Turns())
        box.Rotation = RotationNames.value(r.Named("Rotation", RotationNames, 0)).toInt();
    object->ReadKeys(r, leftOut);
    object->SetPrintIf(r.String("PrintIf"));
    // Asked after the last read, PrintIf included, so that one line covers the whole object. The
    // object itself stays in the list.
    if (const QStringList unknown = r.Skipped(); skipped && !unknown.isEmpty())
        *skipped << QCoreApplication::translate("DefinitionFile", "objekt %1: %2")
                        .arg(tag)
                        .arg(unknown.join(QStringLiteral(", ")));
}

}  // namespace

void ReadStickyObjects(const QString &text, const TObjectParent &parent, TStickyObjectList &into, QStringList *skipped,
                       QStringList *leftOut)
{
    // Sections named by a whole number from 1, in the order of the file,
    // which is the drawing order; the first section of a number counts.
    // Other sections are no objects, as the original program reads the
    // file: what they hold is left out, and named.
    std::set<std::int32_t> seen;
    // A section without entries is passed over silently and does not claim its number, so a later
    // section of the same number that has entries is still read.
    ForEachIniSection(text, [&](QStringView name, std::vector<IniEntryView> &&entries) {
        if (entries.empty())
            return;
        // The digits are tested apart from the parsing to tell two cases from each other: [Opis],
        // [-1] and [0] are no objects and go to leftOut, while digits too long for 64 bits give no
        // number and go on to the range check below.
        const auto number = Numbers::IsDecimalDigits(name) ? Numbers::ParseInt64(name) : std::nullopt;
        if (!Numbers::IsDecimalDigits(name) || (number && *number < 1)) {
            if (leftOut)
                *leftOut << QCoreApplication::translate("DefinitionFile",
                                                        "odjeljak [%1] nije objekt (objekti su odjeljci s brojem od "
                                                        "1), pa je izostavljen")
                                .arg(name);
            return;
        }
        // Past this check the number lies in 1 to MaxObjectTag, which the narrowing cast below
        // relies on.
        if (!number || *number > MaxObjectTag) {
            if (skipped)
                *skipped << QCoreApplication::translate("DefinitionFile",
                                                        "objekt %1: broj objekta izvan raspona 1 do %2")
                                .arg(name)
                                .arg(MaxObjectTag);
            return;
        }
        const auto tag = static_cast<std::int32_t>(*number);
        // A repeated number is dropped without a line in either list. The number is taken even if
        // readObject then refuses the kind, so a second section does not stand in for a refused
        // first one.
        if (seen.insert(tag).second)
            readObject(TKeyReader(std::move(entries)), tag, parent, into, skipped, leftOut);
    });
}

QString LeftOutMessage(const QString &path, const QStringList &leftOut)
{
    // Both texts go into one arg call, which fills the places in a single pass; with chained calls
    // a "%2" inside the path would be taken for a place to fill.
    return QCoreApplication::translate("DefinitionFile", "%1: izostavljeno je ono što ni izvorni program ne čita: %2.")
        .arg(path, leftOut.join(QStringLiteral("; ")));
}

QStringList LoadObjectPictures(TStickyObjectList &objects, const QString &dataFolder)
{
    QStringList unread;
    // A picture that fails is noted and the loop goes on, so one bad file does not keep the others
    // from loading. The failed object keeps the picture it had.
    for (const auto &object : objects) {
        const QString name = object->PictureFile();
        if (name.isEmpty())
            continue;
        QString error;
        if (const auto loaded = PictureFile::LoadFromData(dataFolder, name, &error))
            object->SetPicture(loaded->Picture);
        else
            unread << QCoreApplication::translate("TextFile", "Nije moguće pročitati %1: %2")
                          .arg(dataFolder + name, error);
    }
    return unread;
}

QString SkippedMessage(const QString &path, const QStringList &skipped)
{
    return QCoreApplication::translate("DefinitionFile",
                                       "%1 sadrži ono što ova inačica programa ne poznaje, pa je izostavljeno: %2.")
        .arg(path, skipped.join(QStringLiteral("; ")));
}

QString QuoteTextLine(const QString &line)
{
    // The copy is needed because replace changes the string in place: l'or becomes 'l''or'.
    return QLatin1Char('\'') + QString(line).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
}

QString UnquoteTextLine(const QString &value)
{
    // The length is tested because a lone quote both starts and ends with one and would otherwise
    // be read as an empty line. A value not in quotes comes back unchanged, doubled quotes
    // included.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
        return value.mid(1, value.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    return value;
}

QString StickyObjectsText(const TStickyObjectList &objects)
{
    // Borrowed pointers, valid while the list keeps its objects; they are used up before this
    // returns.
    std::vector<const TStickyObject *> all;
    for (const auto &object : objects)
        all.push_back(object.get());
    return StickyObjectsText(all);
}

QString StickyObjectsText(const std::vector<const TStickyObject *> &objects)
{
    IniDocument doc;
    // The order given here becomes the order of the sections, and so the drawing order after the
    // next load.
    for (const TStickyObject *object : objects)
        writeObject(doc, *object);
    return doc.Text();
}

bool SaveStickyObjects(const TCatalogue &catalogue, const QString &stickyId, const TStickyObjectList &objects,
                       bool deleteOnly, QString *error)
{
    const QString path = catalogue.StickyDefFileName(stickyId);
    // The objects are ignored when deleting, so any list will do.
    if (deleteOnly)
        return TextFile::RemoveFile(path, error);
    // A design without objects keeps an empty file, so that a missing file
    // always means something is wrong.
    return WriteOwnFile(catalogue, TEntryKind::Sticky, stickyId, StickyObjectsText(objects), error);
}

bool LoadStickyObjects(const TCatalogue &catalogue, const QString &stickyId, const TObjectParent &parent,
                       TStickyObjectList &into, QString *error, MissingDefinition missing, QStringList *skipped,
                       QStringList *leftOut)
{
    const QString path = catalogue.StickyDefFileName(stickyId);
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = QCoreApplication::translate("TextFile", "Nije moguće pročitati %1: %2").arg(path, reason);
        return false;
    };
    // With NoObjects a missing file is not stopped here; the outcome is left to the read below.
    if (missing == MissingDefinition::Error && !QFileInfo::exists(path))
        return fail(QCoreApplication::translate("TextFile", "datoteka ne postoji"));
    // Tested before the read, so that a path leading out of the data folder is refused without its
    // content being read.
    if (LeadsOutside(catalogue.Paths.DataFolder, path))
        return fail(QCoreApplication::translate("TextFile", "datoteka vodi izvan mape Data"));
    QString reason;
    const auto text = TextFile::Read(path, &reason, [&](const QByteArray &bytes) {
        return OwnFileLeaning(catalogue, TEntryKind::Sticky, stickyId, bytes);
    });
    if (!text)
        return fail(reason);
    // The list is first touched here, once the whole text is in hand, so a false return leaves it
    // as it was.
    ReadStickyObjects(*text, parent, into, skipped, leftOut);
    return true;
}
