#pragma once

#include <QString>

class TDimension;

// The catalogue entry of one label design. Its objects live in the design's
// definition file, named after ID.
class TSticky {
public:
    const QString &ID() const { return FID; }
    void SetID(const QString &value) { FID = value; }
    const QString &Name() const { return FName; }
    void SetName(const QString &value) { FName = value; }
    TDimension *Dim() const { return FDim; }
    void SetDim(TDimension *value) { FDim = value; }
    double LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(double value) { FLeftMargin = value; }
    double RightMargin() const { return FRightMargin; }
    void SetRightMargin(double value) { FRightMargin = value; }
    double TopMargin() const { return FTopMargin; }
    void SetTopMargin(double value) { FTopMargin = value; }
    double BottomMargin() const { return FBottomMargin; }
    void SetBottomMargin(double value) { FBottomMargin = value; }

private:
    QString FID;
    QString FName;
    TDimension *FDim = nullptr;
    double FLeftMargin = 0;
    double FRightMargin = 0;
    double FTopMargin = 0;
    double FBottomMargin = 0;
};
