#pragma once

// The screen's pixels per inch, which label pixels are measured in. Read
// from the primary screen the first time it is asked for (96 when there is
// none); tests set their own.
namespace Screen {

double PixelsPerInch();
void SetPixelsPerInch(double ppi);

}  // namespace Screen
