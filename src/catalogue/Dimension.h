#pragma once

#include "core/NumberFormat.h"
#include "core/Units.h"

#include <QString>

#include <cstdint>

// The paper is always A4 portrait.
inline constexpr TMillimetres PaperWidth(210.0);
inline constexpr TMillimetres PaperHeight(297.0);

enum TStickyType : std::int32_t { stRectangle = 0, stCircle = 1 };

// One label size: a rectangle of width x height or a circle of a diameter,
// with how many such labels fit across (MaxCol) and down (MaxRow) a sheet.
class TDimension {
public:
    // Width and Height read the diameter of a circle.
    TMillimetres Width() const;
    void SetWidth(TMillimetres value) { m_width = value; }
    TMillimetres Height() const;
    void SetHeight(TMillimetres value) { m_height = value; }
    TMillimetres Fi() const { return m_fi; }
    void SetFi(TMillimetres value) { m_fi = value; }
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
    TMillimetres DefLeft() const;
    TMillimetres DefRight() const;
    TMillimetres DefTop() const;
    TMillimetres DefBottom() const;

private:
    TMillimetres m_width;
    TMillimetres m_height;
    TMillimetres m_fi;
    TStickyType m_stickyType = stRectangle;
    std::int32_t m_maxRow = 0;
    std::int32_t m_maxCol = 0;
};
