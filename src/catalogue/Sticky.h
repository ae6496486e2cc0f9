#pragma once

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
    double LeftMargin() const { return m_leftMargin; }
    void SetLeftMargin(double value) { m_leftMargin = value; }
    double RightMargin() const { return m_rightMargin; }
    void SetRightMargin(double value) { m_rightMargin = value; }
    double TopMargin() const { return m_topMargin; }
    void SetTopMargin(double value) { m_topMargin = value; }
    double BottomMargin() const { return m_bottomMargin; }
    void SetBottomMargin(double value) { m_bottomMargin = value; }

private:
    QString m_id;
    QString m_name;
    TDimension *m_dim = nullptr;
    double m_leftMargin = 0;
    double m_rightMargin = 0;
    double m_topMargin = 0;
    double m_bottomMargin = 0;
};
