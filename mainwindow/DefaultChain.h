// The chain shown when a document enters post-processing without a preset
// tile: "Entrauschen Luminance (HD)" then "Entrauschen (Farbe)" at the
// catalogue's defaults.
#pragma once

#include <memory>

class CPostProcessing;

// Null when the catalogue offers neither operator.
std::unique_ptr<CPostProcessing> makeDefaultPostProcessing();
