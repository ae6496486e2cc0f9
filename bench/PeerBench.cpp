// The same 270 labels to PDF by a peer, gLabels (glabels-3-batch, Debian's
// package glabels), beside tessavo-print, each round both: the data sheet
// of bench/DataSheet.h (a name, a framed square and an EAN-8 from each of
// 270 records) as a gLabels document merging the same data file. Skipped
// with a word where gLabels is not installed; the tests never need it.
// Goal: tessavo-print 25 times as fast at least (ratio at most 0.04), and
// with 60 times fewer instructions (callgrind, see README).
#include "DataSheet.h"
#include "SideBySide.h"

#include <QFile>
#include <QStandardPaths>

namespace {

// The labels as a gLabels 3 document: the sheet's grid on A4, the text
// in 6-point DejaVu Sans, the square and the EAN-8 where the design has
// them, the fields from the records' header row.
QByteArray glabelsDocument(const QString &records)
{
    static const char *const document = R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
 <Template brand="Tessavo" part="Mala" size="A4" description="17,8 x 10">
  <Meta category="label"/>
  <Label-rectangle id="0" width="17.8mm" height="10mm" round="0mm" x_waste="0mm" y_waste="0mm">
   <Markup-margin size="0mm"/>
   <Layout nx="10" ny="27" x0="16mm" y0="13.5mm" dx="17.8mm" dy="10mm"/>
  </Label-rectangle>
 </Template>
 <Objects id="0" rotate="False">
  <Object-text x="0mm" y="0mm" w="17mm" h="3mm" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"
               justify="Left" valign="Top" auto_shrink="False">
   <Span font_family="DejaVu Sans" font_size="6" font_weight="Regular" font_italic="False"
         color="0x000000ff" line_spacing="1">${Naziv}</Span>
  </Object-text>
  <Object-box x="0.13mm" y="0.13mm" w="1.85mm" h="1.85mm" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"
              line_width="0.26mm" line_color="0x000000ff" fill_color="0xffffffff"/>
  <Object-barcode x="0mm" y="3mm" w="17mm" h="6.5mm" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"
                  backend="gnu-barcode" style="EAN-8" text="True" checksum="True" color="0x000000ff" field="EAN"/>
 </Objects>
 <Merge type="Text/Semicolon/Line1Keys" src="%1"/>
</Glabels-document>
)";
    return QString::fromUtf8(document).arg(records.toHtmlEscaped()).toUtf8();
}

void BM_GlabelsBesideTessavo(benchmark::State &state)
{
    const QString glabels = QStandardPaths::findExecutable(QStringLiteral("glabels-3-batch"));
    if (glabels.isEmpty()) {
        state.SkipWithError("glabels-3-batch is not installed (Debian's package glabels): skipped");
        return;
    }
    const DataSheet::TFolder folder;
    const QString records = folder.Records(270);
    const QString document = folder.File(QStringLiteral("mala.glabels"));
    QFile file(document);
    if (!file.open(QIODevice::WriteOnly) || file.write(glabelsDocument(records)) < 0) {
        state.SkipWithError("cannot write the gLabels document");
        return;
    }
    file.close();
    MeasureSideBySide(state,
                      {{"tessavo",
                        {},
                        {"--catalog", folder.Dir.path(), DataSheet::Sheet, "--data", records, "--pdf",
                         folder.File(QStringLiteral("tessavo.pdf"))}},
                       {"glabels", glabels, {"-o", folder.File(QStringLiteral("glabels.pdf")), document}}});
}
BENCHMARK(BM_GlabelsBesideTessavo)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
