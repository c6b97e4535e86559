#pragma once

#include <QString>

// A small OpenColorIO configuration written by the test into a folder: two
// colour spaces, "linear" (the scene-linear reference and the default role)
// and "log" (0.1 per stop, 0.5 at linear 1: linear = 2^((v - 0.5) / 0.1)),
// one display "Monitor" with the views "Film" (shown as log, the default)
// and "Raw" (linear, clipped), a file rule that gives "log" to `*_log.*`,
// and three looks: "Warm" (a slope of 1.1, 1, 0.9 in linear), "Cube" (a 3D
// table in log, as a grading LUT is, from `twist.cube` beside it) and "Curve"
// (a 1D table in log, from `curve.spi1d`).
namespace ColourTestConfiguration {

// Writes config.ocio (and its table) into `folder`; returns the config's path.
QString write(const QString& folder);

// The log encoding of the configuration, for values computed by hand.
float logToLinear(float v);
float linearToLog(float linear);

}
