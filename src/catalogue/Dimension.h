#pragma once

#include "core/NumberFormat.h"

#include <QString>

#include <cstdint>

// The paper is always A4 portrait.
inline constexpr double PaperWidth = 210.0;
inline constexpr double PaperHeight = 297.0;

enum TStickyType : std::int32_t { stRectangle = 0, stCircle = 1 };

// One label size: a rectangle of width x height or a circle of a diameter,
// with how many such labels fit across (MaxCol) and down (MaxRow) a sheet.
class TDimension {
public:
    // Width and Height read the diameter of a circle.
    double Width() const;
    void SetWidth(double value) { m_width = value; }
    double Height() const;
    void SetHeight(double value) { m_height = value; }
    double Fi() const { return m_fi; }
    void SetFi(double value) { m_fi = value; }
    TStickyType StickyType() const { return m_stickyType; }
    void SetStickyType(TStickyType value) { m_stickyType = value; }
    std::int32_t MaxRow() const { return m_maxRow; }
    void SetMaxRow(std::int32_t value) { m_maxRow = value; }
    std::int32_t MaxCol() const { return m_maxCol; }
    void SetMaxCol(std::int32_t value) { m_maxCol = value; }

    bool IsCircle() const { return m_stickyType == stCircle; }

    // "70,00 x 37,00" or "fi 30,00", by default in the regional number format.
    QString Caption(const NumberFormat &format = Numbers::Format()) const;
    // The size's line in the catalogue: "70,00;37,00;3;8;" or "0;20,00;8;12;".
    QString AsString(const NumberFormat &format = Numbers::Format()) const;
    bool IsValid() const;

    // Default sheet margins that centre MaxCol x MaxRow labels on the page.
    double DefLeft() const;
    double DefRight() const;
    double DefTop() const;
    double DefBottom() const;

private:
    double m_width = 0;
    double m_height = 0;
    double m_fi = 0;
    TStickyType m_stickyType = stRectangle;
    std::int32_t m_maxRow = 0;
    std::int32_t m_maxCol = 0;
};
