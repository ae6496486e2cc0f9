/*
 * Reads gLabels product templates from XML, judges whether a product can be used, and turns a
 * usable one into the measurements of a sheet. ReadLabelProducts gathers the paper sizes first,
 * because templates name their paper by id, then parses the template files one by one and fills in
 * equivalents. Lengths in the XML go through ProductLengthMm and end up in millimetres.
 * ProductUnusableReason has to come back empty before ProductSheet is called, since ProductSheet
 * takes the first shape and the first layout without checking that they exist.
 */
#include "products/LabelProducts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <map>

using namespace Units::Literals;

namespace {

constexpr double MmPerPoint = 25.4 / 72;

using TPaperSizes = std::map<QString, QSizeF>;

// A missing or malformed length becomes 0. For an offset that is a usable value; a width or height
// of 0 is turned away later by ProductUnusableReason.
TMillimetres lengthOr0(const QXmlStreamAttributes &attributes, const char *name)
{
    return ProductLengthMm(attributes.value(QLatin1String(name)).toString()).value_or(TMillimetres());
}

// A paper's size in millimetres by its "width" and "height".
QSizeF paperSize(const QXmlStreamAttributes &attributes)
{
    return QSizeF(lengthOr0(attributes, "width").Value(), lengthOr0(attributes, "height").Value());
}

TPaperSizes readPaperSizes(const QString &path)
{
    TPaperSizes sizes;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return sizes;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Paper-size")) {
            const auto a = xml.attributes();
            sizes[a.value(QLatin1String("id")).toString()] = paperSize(a);
        }
    }
    return sizes;
}

// Reads the label element the reader stands on, with its layouts.
void readLabel(QXmlStreamReader &xml, TLabelProduct &product)
{
    const QString shape = xml.name().toString().mid(QStringLiteral("Label-").size());
    product.Shapes << shape;
    const auto a = xml.attributes();
    // Only the first label gives geometry. A second one just lengthens Shapes, which is enough for
    // ProductUnusableReason to refuse the sheet.
    if (product.Shapes.size() == 1) {
        // These give a radius: 36pt makes a width and height of 72pt, or 25.4 mm.
        if (shape == QLatin1String("round") || shape == QLatin1String("cd")) {
            product.Width = product.Height = 2 * lengthOr0(a, "radius");
        } else {
            product.Width = lengthOr0(a, "width");
            product.Height = lengthOr0(a, "height");
            product.Corner = lengthOr0(a, "round");
        }
    }
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Layout")) {
            const auto l = xml.attributes();
            if (product.Shapes.size() == 1)
                product.Layouts.push_back({l.value(QLatin1String("nx")).toInt(), l.value(QLatin1String("ny")).toInt(),
                                           lengthOr0(l, "x0"), lengthOr0(l, "y0"), lengthOr0(l, "dx"),
                                           lengthOr0(l, "dy")});
        }
        // Leaves the child at its end tag, so the next call finds its sibling or stops at the
        // label's own end.
        xml.skipCurrentElement();
    }
}

// The templates of one file; equivalents are resolved by the caller.
std::vector<std::pair<TLabelProduct, QString>> readTemplates(QFile &file, const TPaperSizes &papers, QString *error)
{
    std::vector<std::pair<TLabelProduct, QString>> found;  // with the part it is equivalent to
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Glabels-templates")) {
        *error = QCoreApplication::translate("LabelProducts", "nije datoteka proizvoda gLabelsa");
        return {};
    }
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("Template")) {
            xml.skipCurrentElement();
            continue;
        }
        const auto a = xml.attributes();
        TLabelProduct product;
        product.Brand = a.value(QLatin1String("brand")).toString();
        product.Part = a.value(QLatin1String("part")).toString();
        product.Description = a.value(QLatin1String("_description")).toString();
        if (product.Description.isEmpty())
            product.Description = a.value(QLatin1String("description")).toString();
        product.PaperId = a.value(QLatin1String("size")).toString();
        // A size from paper-sizes.xml goes first; a paper called Other carries its size on the
        // template itself. With neither, Page is not set here.
        if (const auto paper = papers.find(product.PaperId); paper != papers.end())
            product.Page = paper->second;
        else if (product.PaperId == QLatin1String("Other"))
            product.Page = paperSize(a);
        const QString equivalent = a.value(QLatin1String("equiv")).toString();
        while (xml.readNextStartElement()) {
            if (xml.name().startsWith(QLatin1String("Label-")))
                readLabel(xml, product);
            else
                xml.skipCurrentElement();
        }
        found.emplace_back(std::move(product), equivalent);
    }
    // The loops above stop on an XML error just as they do at the end, so it is noticed only here,
    // and the templates already read from the file are dropped.
    if (xml.hasError()) {
        *error = xml.errorString();
        return {};
    }
    return found;
}

}  // namespace

std::optional<TMillimetres> ProductLengthMm(const QString &text)
{
    // Takes digits with an optional decimal part, so .5in is read but 5. and -3mm are not.
    static const QRegularExpression length(QStringLiteral("^\\s*([0-9]*\\.?[0-9]+)\\s*(pt|mm|cm|in|pc)?\\s*$"));
    const auto match = length.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const double value = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    if (unit == QLatin1String("mm"))
        return TMillimetres(value);
    if (unit == QLatin1String("cm"))
        return TMillimetres(value * 10);
    if (unit == QLatin1String("in"))
        return TMillimetres(value * 25.4);
    if (unit == QLatin1String("pc"))
        return TMillimetres(value * 12 * MmPerPoint);
    // Reached for pt and for a bare number: 72 is 25.4 mm.
    return TMillimetres(value * MmPerPoint);
}

QStringList ProductFolders()
{
    QStringList folders =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("libglabels-3.0/templates"),
                                  QStandardPaths::LocateDirectory);
    // A user's own products, where gLabels 3 keeps them.
    const QString own = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                            .filePath(QStringLiteral("libglabels/templates"));
    if (QFileInfo(own).isDir())
        folders << own;
    return folders;
}

std::vector<TLabelProduct> ReadLabelProducts(const QStringList &folders, QStringList *problems)
{
    TPaperSizes papers;
    // merge() keeps an entry that is already there, so the first folder to define an id wins. The
    // folders are all read before the templates, which may name a paper from a later one.
    for (const QString &folder : folders)
        papers.merge(readPaperSizes(QDir(folder).filePath(QStringLiteral("paper-sizes.xml"))));
    std::vector<TLabelProduct> products;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList({QStringLiteral("*-templates.xml"), QStringLiteral("*.template")},
                                                 QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            QString error;
            std::vector<std::pair<TLabelProduct, QString>> found;
            if (file.open(QIODevice::ReadOnly))
                found = readTemplates(file, papers, &error);
            else
                error = file.errorString();
            if (!error.isEmpty()) {
                if (problems)
                    *problems << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()), error);
                continue;
            }
            // An equivalent takes the geometry of the part it names, of
            // the same maker, from this file.
            std::map<QString, const TLabelProduct *> byPart;
            // Goes in file order, so an equivalent finds only parts listed before it; otherwise it
            // stays as read. Chains work, because byPart points at products already filled in: if
            // B names A and C names B, C gets A's geometry.
            for (auto &[product, equivalent] : found) {
                if (!equivalent.isEmpty()) {
                    if (const auto it = byPart.find(equivalent); it != byPart.end()) {
                        TLabelProduct copy = *it->second;
                        copy.Part = product.Part;
                        product = copy;
                    }
                }
                // Pointers into found hold because it does not grow here, and the products are
                // moved out only after byPart's last use.
                byPart[product.Part] = &product;
            }
            for (auto &[product, equivalent] : found)
                products.push_back(std::move(product));
        }
    }
    return products;
}

QString ProductUnusableReason(const TLabelProduct &product)
{
    // The order matters: the tests for no shapes and no layouts guard the front() calls below, and
    // the first reason found is the one returned.
    if (product.Shapes.size() > 1)
        return QCoreApplication::translate("LabelProducts", "Na arku su naljepnice više oblika.");
    if (product.Shapes.isEmpty() || product.Layouts.empty())
        return QCoreApplication::translate("LabelProducts", "Proizvod nema rasporeda naljepnica.");
    const QString &shape = product.Shapes.front();
    if (shape == QLatin1String("ellipse"))
        return QCoreApplication::translate("LabelProducts", "Eliptične naljepnice ovaj program nema.");
    if (shape == QLatin1String("cd"))
        return QCoreApplication::translate("LabelProducts", "Naljepnice za CD ovaj program nema.");
    if (shape != QLatin1String("rectangle") && shape != QLatin1String("round"))
        return QCoreApplication::translate("LabelProducts", "Oblik „%1” ovaj program nema.").arg(shape);
    if (product.Layouts.size() > 1)
        return QCoreApplication::translate("LabelProducts", "Naljepnice su na arku u više rasporeda.");
    if (product.Page.isEmpty())
        return QCoreApplication::translate("LabelProducts", "Veličina papira „%1” nije poznata.").arg(product.PaperId);
    const TProductLayout &l = product.Layouts.front();
    if (l.Across < 1 || l.Down < 1 || product.Width <= 0_mm || product.Height <= 0_mm)
        return QCoreApplication::translate("LabelProducts", "Proizvod nema rasporeda naljepnica.");
    // Pitch is checked only where there is a neighbour. A shortfall of up to 0.005 mm passes: for
    // labels 50 mm wide a Dx of 49.996 is accepted, 49.99 is not.
    if ((l.Across > 1 && l.Dx < product.Width - 0.005_mm) || (l.Down > 1 && l.Dy < product.Height - 0.005_mm))
        return QCoreApplication::translate("LabelProducts", "Naljepnice se na arku preklapaju.");
    // The far edge of the last label: starting at 5 mm, 3 across at a pitch of 66 and 64 wide end
    // at 5 + 2 * 66 + 64 = 201.
    const TMillimetres right = l.X0 + (l.Across - 1) * l.Dx + product.Width;
    const TMillimetres bottom = l.Y0 + (l.Down - 1) * l.Dy + product.Height;
    if (l.X0 < -0.005_mm || l.Y0 < -0.005_mm || right > TMillimetres(product.Page.width()) + 0.05_mm
        || bottom > TMillimetres(product.Page.height()) + 0.05_mm)
        return QCoreApplication::translate("LabelProducts", "Naljepnice izlaze izvan papira.");
    return QString();
}

TProductSheet ProductSheet(const TLabelProduct &product)
{
    const TProductLayout &l = product.Layouts.front();
    TProductSheet sheet;
    // Sizes are kept to the hundredth; the gaps take up the difference, so
    // that every label starts where the product has it.
    sheet.Width = Units::RoundMm(product.Width, 2);
    sheet.Height = Units::RoundMm(product.Height, 2);
    sheet.Circle = product.Shapes.front() == QLatin1String("round");
    sheet.Across = l.Across;
    sheet.Down = l.Down;
    sheet.Left = Units::RoundMm(l.X0, 3);
    sheet.Top = Units::RoundMm(l.Y0, 3);
    // Uses the rounded width to keep the pitch: 63.497 rounds to 63.5, and a Dx of 66.04 leaves
    // 2.54, which adds up to 66.04 again. Labels that touch can give a slightly negative gap: with
    // Dx also 63.497 it is -0.003. A single column has no pitch to keep, so its gap is 0.
    sheet.ColumnGap = l.Across > 1 ? Units::RoundMm(l.Dx - sheet.Width, 3) : TMillimetres();
    sheet.RowGap = l.Down > 1 ? Units::RoundMm(l.Dy - sheet.Height, 3) : TMillimetres();
    return sheet;
}
