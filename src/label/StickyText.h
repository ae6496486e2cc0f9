#pragma once

#include "graphics/FontDef.h"
#include "label/StickyObject.h"

#include <QList>

struct TTextElement : TElementBox {
    QStringList Lines;  // the lines as the word-wrapping text box shows them
    TTextAlign Align = TTextAlign::Left;
    // Indexes of the lines that continue the line before them because it
    // wrapped; every other line follows a line break that the user typed.
    QList<int> SoftBreaks;
    TFontDef Font;
    // A text too long for its box is drawn in a smaller font, down to
    // MinShrinkPoints, rather than losing lines.
    bool Shrink = false;

    // The text as the user typed it: the lines joined, with a line break
    // only where the user put one.
    QString Paragraphs() const;

    // Field by field; the soft breaks element by element, as QList compares
    // two empty lists with a null pointer into memcmp.
    bool operator==(const TTextElement &other) const;
};

// What a numbered text holds where its cell's number goes.
inline constexpr QLatin1String RunningNumberMark("%x%");

// Lines of text in a box, which may number themselves from cell to cell
// ("%x%") and hold fields of a data file.
class TStickyText : public TStickyKind<TStickyText> {
public:
    TStickyText() : TStickyKind(TObjectKind::Text, m_element) {}
    // A new text: across the whole parent, in its font at 12 points.
    explicit TStickyText(const TObjectParent &parent);
    TTextElement &Element() { return m_element; }
    const TTextElement &Element() const { return m_element; }
    bool operator==(const TStickyText &) const = default;

    bool AutoNumber() const { return m_autoNumber; }
    void SetAutoNumber(bool value) { m_autoNumber = value; }
    std::int32_t AutoNumberStart() const { return m_autoNumberStart; }
    void SetAutoNumberStart(std::int32_t value) { m_autoNumberStart = value; }
    std::int32_t AutoNumberStep() const { return m_autoNumberStep; }
    void SetAutoNumberStep(std::int32_t value) { m_autoNumberStep = value; }
    std::int32_t AutoNumberEnd() const { return m_autoNumberEnd; }
    void SetAutoNumberEnd(std::int32_t value) { m_autoNumberEnd = value; }

    // How many lines of the font fit into the element's height.
    std::int32_t MaxLines() const;
    // The text in the cell with the given index, with the running number
    // put in: one line for each line break the user typed.
    QStringList NumberedLines(int cellIndex) const;
    // Whether the cell's number lies past "Završi sa", where the text keeps
    // "%x%" as it is.
    bool PastTheEnd(int cellIndex) const;
    // The lines as the cell's label prints them: numbered, then filled from
    // the cell's values; a line whose fields cannot be filled is empty (the
    // values keep why).
    QStringList FilledLines(const TCellValues &cell) const;
    // How "broj" counts in this text: by its numbering where it numbers.
    TLabelNumbering Numbering() const;

    void WriteKeys(TKeyWriter &keys) const override;
    void ReadKeys(const TKeyReader &keys, QStringList *leftOut) override;
    bool Turns() const override { return true; }
    QSizeF StartSize(const QSizeF &area) const override;
    QString PastTheEdge(const QString &sides) const override;
    QStringList FieldTexts() const override;
    bool VariesByCell() const override { return m_autoNumber; }
    QString PrintProblem(const TCellValues &cell, TDotGrid grid) const override;
    TReportElement *AddElement(TReport &report, TReportRegion *region, const TCellValues &cell) const override;
    QString Show(QPainter &painter, const TShownBox &shown) const override;

private:
    TTextElement m_element;
    bool m_autoNumber = false;
    std::int32_t m_autoNumberStart = 0;
    std::int32_t m_autoNumberStep = 0;
    std::int32_t m_autoNumberEnd = 0;
};
