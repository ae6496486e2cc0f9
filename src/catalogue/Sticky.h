#pragma once

#include "catalogue/EntryMark.h"
#include "core/Units.h"

#include <QString>

class TDimension;

// The catalogue entry of one label design. Its objects live in the design's
// definition file, named after ID.
class TSticky {
public:
    const QString &ID() const { return m_id; }
    void SetID(const QString &value) { m_id = value; }
    const QString &Name() const { return m_name; }
    void SetName(const QString &value) { m_name = value; }
    TDimension *Dim() const { return m_dim; }
    void SetDim(TDimension *value) { m_dim = value; }
    TMillimetres LeftMargin() const { return m_leftMargin; }
    void SetLeftMargin(TMillimetres value) { m_leftMargin = value; }
    TMillimetres RightMargin() const { return m_rightMargin; }
    void SetRightMargin(TMillimetres value) { m_rightMargin = value; }
    TMillimetres TopMargin() const { return m_topMargin; }
    void SetTopMargin(TMillimetres value) { m_topMargin = value; }
    TMillimetres BottomMargin() const { return m_bottomMargin; }
    void SetBottomMargin(TMillimetres value) { m_bottomMargin = value; }
    // What the line read carries after its fields (see TEntryMark).
    const TEntryMark &Mark() const { return m_mark; }
    void SetMark(const TEntryMark &value) { m_mark = value; }

private:
    QString m_id;
    QString m_name;
    TDimension *m_dim = nullptr;
    TMillimetres m_leftMargin;
    TMillimetres m_rightMargin;
    TMillimetres m_topMargin;
    TMillimetres m_bottomMargin;
    TEntryMark m_mark;
};
