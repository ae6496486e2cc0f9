#pragma once

#include <cups/cups.h>
#include <cups/ppd.h>
#include <cups/raster.h>

#include <QString>

// The functions of the system's printing library (libcups) that printing
// calls, loaded the first time they are asked for: a program that prints
// on no printer never loads the library, nor the many that it needs
// (GnuTLS, Kerberos, Avahi, ...), which would cost every start.
struct TCupsLibrary {
    decltype(&::cupsLastError) LastError;
    decltype(&::cupsLastErrorString) LastErrorString;
    decltype(&::cupsServer) Server;
    decltype(&::ippPort) IppPort;
    decltype(&::httpAssembleURIf) AssembleUri;
    decltype(&::ippNewRequest) NewRequest;
    decltype(&::ippAddString) AddString;
    decltype(&::ippAddStrings) AddStrings;
    decltype(&::cupsDoRequest) DoRequest;
    decltype(&::ippDelete) Delete;
    decltype(&::ippGetStatusCode) StatusCode;
    decltype(&::ippFindAttribute) FindAttribute;
    decltype(&::ippFindNextAttribute) FindNextAttribute;
    decltype(&::ippGetResolution) Resolution;
    decltype(&::ippGetInteger) Integer;
    decltype(&::ippGetString) String;
    decltype(&::cupsGetDefault2) DefaultPrinter;
    decltype(&::cupsGetFd) GetFd;
    decltype(&::cupsAddOption) AddOption;
    decltype(&::cupsFreeOptions) FreeOptions;
    decltype(&::cupsCreateJob) CreateJob;
    decltype(&::cupsStartDocument) StartDocument;
    decltype(&::cupsWriteRequestData) WriteRequestData;
    decltype(&::cupsFinishDocument) FinishDocument;
    decltype(&::cupsCancelJob2) CancelJob;
    decltype(&::pwgMediaForSize) MediaForSize;
    decltype(&::cupsRasterOpenIO) RasterOpen;
    decltype(&::cupsRasterWriteHeader2) RasterWriteHeader;
    decltype(&::cupsRasterWritePixels) RasterWritePixels;
    decltype(&::cupsRasterClose) RasterClose;
    decltype(&::cupsParseOptions) ParseOptions;
    // The drivers of label printers are PPD drivers, read through CUPS's
    // PPD functions, which it keeps for them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    decltype(&::ppdOpenFile) PpdOpenFile;
    decltype(&::ppdMarkDefaults) PpdMarkDefaults;
    decltype(&::cupsMarkOptions) MarkOptions;
    decltype(&::cupsRasterInterpretPPD) RasterInterpretPpd;
    decltype(&::ppdClose) PpdClose;
#pragma GCC diagnostic pop
};

// The library, loaded once; nullptr, with the reason in *error, where it
// cannot be loaded or lacks a function.
const TCupsLibrary *CupsLibrary(QString *error = nullptr);
