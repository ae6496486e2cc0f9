#pragma once

#include "report/ReportRenderer.h"

#include <QString>

#include <cstdio>

class QIODevice;

// The pages as one PDF into the device, as WritePdf writes them: on several
// threads where the pages allow it (TPages::DrawnOnThreads), each thread
// writing runs of pages as PDFs of their own into temporary files that no
// name leads to, joined in order into the device as they come (TPdfJoin),
// every page's content as its thread drew it; on one thread where the
// module that joins them cannot be loaded. False, with the reason in
// *error, when a run could not be written or read back, or the device took
// the PDF not.
bool WritePdfOnThreads(const TPages &pages, QIODevice &device, TDotGrid grid, const TPrintCorrection &correction,
                       QString *error);

// A file in the temporary folder (TMPDIR as it is named, else /tmp) that no
// name leads to, open to write and read: it goes when it is closed, or when
// the program ends however it ends. nullptr, with the reason in *error,
// where none can be made.
std::FILE *AnonymousTemporaryFile(QString *error);

// The most threads that drawing may take: the cores this process may run on.
int AvailableCores();
