#pragma once

// The dots that a code's modules are whole numbers of: those of the device
// it is made for (a printer, a raster image), or, for a PDF that names no
// printer, those of the common printers (see CodeGridDpi).
struct TDotGrid {
    double Dpi = 0;  // 0: any printer

    static TDotGrid Device(double dpi) { return TDotGrid{dpi}; }
    static TDotGrid AnyPrinter() { return TDotGrid{}; }
    bool IsDevice() const { return Dpi > 0; }
};

// The grid that a PDF for any printer takes first: whole dots on every
// printer of 300, 600 or 1200 dpi; and the finer one it takes where a module
// that scanners accept fits only on that: whole dots at 600 and 1200 dpi,
// within half a dot at 300.
inline constexpr double AnyPrinterDpi = 300;
inline constexpr double FineAnyPrinterDpi = 600;
