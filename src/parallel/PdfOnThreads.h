#pragma once

#include "report/ReportRenderer.h"

#include <QString>

#include <memory>

class QIODevice;
class TPdfJoin;

// The pages as one PDF, as WritePdf writes them: on several threads where
// the pages allow it (TPages::DrawnOnThreads), each thread writing runs of
// pages as PDFs of their own, joined in order (by QPDF) with every page's
// content as its thread drew it. The runs wait in temporary files that no
// name leads to, which go with this object.
class TPdfOnThreads {
public:
    TPdfOnThreads(const TPages &pages, TDotGrid grid, const TPrintCorrection &correction);
    ~TPdfOnThreads();

    // Draws the pages; on one thread none yet: Write draws each as it
    // writes it. False, with the reason in *error, when a run could not be
    // written or read back.
    bool Draw(QString *error);
    // Writes the PDF into the device; false, with the reason in *error,
    // when the device took it not.
    bool Write(QIODevice &device, QString *error);

private:
    const TPages &m_pages;
    TDotGrid m_grid;
    TPrintCorrection m_correction;
    std::unique_ptr<TPdfJoin> m_joined;
};

// Draws and writes such a PDF into the device.
bool WritePdfOnThreads(const TPages &pages, QIODevice &device, TDotGrid grid, const TPrintCorrection &correction,
                       QString *error);

// The most threads that drawing may take: the cores this process may run on.
int AvailableCores();
