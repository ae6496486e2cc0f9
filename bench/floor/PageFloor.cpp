// The least Qt's PDF writer costs for the pages of the data sheet
// (bench/DataSheet.h): 270 labels of 17.8 x 10 mm a page, each a name in
// 6-point DejaVu Sans, a small framed square and an EAN-8 with its digits,
// drawn straight onto QPdfWriter with no label model, no layout and no
// checks. tessavo-print's pages are measured against it.
//   tessavo_page_floor FILE.pdf PAGES
#include <QFile>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>

#include <array>
#include <cstdio>

namespace {

constexpr double Dpi = 1200;
constexpr double Columns = 10, Rows = 27;
constexpr double LabelWidthMm = 17.8, LabelHeightMm = 10;

double dots(double mm) { return mm / 25.4 * Dpi; }

// The seven modules of each digit on the left of an EAN-8; those on the
// right are their complement.
constexpr std::array<const char *, 10> LeftDigits = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                                     "0110001", "0101111", "0111011", "0110111", "0001011"};

// The eight digits of a record's EAN-8, with its check digit.
QString ean8(int record)
{
    QString digits = QString::number(1000000 + record % 9000000);
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += digits.at(i).digitValue() * (i % 2 == 0 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

// The modules of an EAN-8 (1 dark), guards included: 67.
QByteArray modules(const QString &digits)
{
    QByteArray m = "101";
    for (int i = 0; i < 8; ++i) {
        if (i == 4)
            m += "01010";
        QByteArray code = LeftDigits[size_t(digits.at(i).digitValue())];
        if (i >= 4)
            for (char &c : code)
                c = c == '0' ? '1' : '0';
        m += code;
    }
    return m + "101";
}

class Label {
public:
    Label()
    {
        m_name.setHintingPreference(QFont::PreferNoHinting);
        m_name.setPixelSize(100);  // 6 points at 1200 dpi
        QFont mono(QStringLiteral("DejaVu Sans Mono"));
        mono.setPixelSize(80);
        m_digits = QRawFont::fromFont(mono);
        m_frame.setJoinStyle(Qt::MiterJoin);
    }

    void Draw(QPainter &painter, QPointF corner, int record) const
    {
        painter.setFont(m_name);
        painter.setPen(Qt::black);
        painter.drawText(corner + QPointF(0, m_ascent), QStringLiteral("Artikl %1").arg(record));
        painter.setPen(m_frame);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(corner + QPointF(6.25, 6.25), QSizeF(87.5, 87.5)));
        const QString digits = ean8(record);
        const QByteArray m = modules(digits);
        const double module = 8, left = corner.x() + 120, top = corner.y() + dots(3);
        QList<QRectF> bars;
        for (int i = 0; i < m.size(); ++i)
            if (m[i] == '1') {
                const bool guard = i < 3 || (i >= 31 && i < 36) || i >= 64;
                bars << QRectF(left + i * module + 0.4, top + 0.2, module - 0.8, guard ? 275.6 : 239.6);
            }
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRects(bars.constData(), int(bars.size()));
        painter.setPen(Qt::black);
        for (int group = 0; group < 2; ++group) {
            QGlyphRun run;
            run.setRawFont(m_digits);
            run.setGlyphIndexes(m_digits.glyphIndexesForString(digits.mid(group * 4, 4)));
            QList<QPointF> positions;
            for (int k = 0; k < 4; ++k)
                positions << QPointF(left + (3 + group * 32 + 7 * k) * module + 4, top + 305);
            run.setPositions(positions);
            painter.drawGlyphRun(QPointF(), run);
        }
    }

private:
    QFont m_name{QStringLiteral("DejaVu Sans")};
    double m_ascent = 92.83;
    QPen m_frame{Qt::black, 12.5};
    QRawFont m_digits;
};

}  // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: tessavo_page_floor FILE.pdf PAGES\n", stderr);
        return 1;
    }
    QFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::WriteOnly)) {
        std::perror(argv[1]);
        return 1;
    }
    const int pages = QByteArray(argv[2]).toInt();
    QPdfWriter pdf(&file);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    pdf.setResolution(int(Dpi));
    QPainter painter(&pdf);
    const Label label;
    const double left = dots((210 - Columns * LabelWidthMm) / 2), top = dots((297 - Rows * LabelHeightMm) / 2);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            pdf.newPage();
        for (int cell = 0; cell < Columns * Rows; ++cell) {
            const int row = cell / int(Columns), column = cell % int(Columns);
            label.Draw(painter, QPointF(left + dots(column * LabelWidthMm), top + dots(row * LabelHeightMm)),
                       page * int(Columns * Rows) + cell + 1);
        }
    }
    return 0;
}
