#pragma once

#include "cups/CupsPrinting.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// Writes bytes of the job's document; false when the printing system
// took them not.
bool WriteToCupsJob(const char *bytes, std::size_t length);

// Sends one document of the MIME type as a job on the printer, with the
// job's options (name and value); write writes the document through
// WriteToCupsJob. False with *error when the job could not be sent; one
// that failed half-way is cancelled.
bool SubmitCupsJob(const TCupsPrinter &printer, const QString &title, const char *format,
                   const std::vector<std::pair<const char *, QByteArray>> &options, const std::function<bool()> &write,
                   QString *error);
