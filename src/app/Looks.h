#pragma once

// The three looks of the whole program: 0 White (the platform's own look),
// 1 Blue ("Iceberg Classico", light blue), 2 Dark ("Aqua Graphite"). Any
// other value is the platform's look.
namespace Looks {

// Remembers the platform's own style; call once before the first look.
void RememberPlatformLook();
void Apply(int styleIx);

}  // namespace Looks
