/*
 * Holds an OpenColorIO configuration as text, computes the two lookup tables its looks refer to,
 * and writes all three into one folder. The configuration finds the tables by relative name, so
 * the names in write must match the src entries in the text. The two float functions repeat the
 * formula of the log colour space, so a change to its base, slope or offset has to be made in both
 * places.
 */
#include "ColourTestConfiguration.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace ColourTestConfiguration {

namespace {
const char* configText = R"(ocio_profile_version: 2

search_path: .

roles:
  default: linear
  reference: linear
  scene_linear: linear

file_rules:
  - !<Rule> {name: LogPlates, colorspace: log, pattern: "*_log", extension: "*"}
  - !<Rule> {name: Default, colorspace: default}

displays:
  Monitor:
    - !<View> {name: Film, colorspace: log}
    - !<View> {name: Raw, colorspace: linear}

active_displays: []
active_views: []

looks:
  - !<Look>
    name: Warm
    process_space: linear
    transform: !<CDLTransform> {slope: [1.1, 1, 0.9]}
  - !<Look>
    name: Cube
    process_space: log
    transform: !<FileTransform> {src: twist.cube, interpolation: linear}
  - !<Look>
    name: Curve
    process_space: log
    transform: !<FileTransform> {src: curve.spi1d, interpolation: linear}

colorspaces:
  - !<ColorSpace>
    name: linear
    family: scene
    bitdepth: 32f
    isdata: false

  - !<ColorSpace>
    name: log
    family: log
    bitdepth: 32f
    isdata: false
    from_scene_reference: !<LogAffineTransform> {base: 2, log_side_slope: 0.1, log_side_offset: 0.5}
)";

// A gentle, curved mixing of the channels, as a grading table is.
QByteArray cubeText()
{
    // Must agree with the 17 in the header line. Red varies fastest, as the .cube format expects,
    // so the nesting of the loops matters.
    const int size = 17;
    QByteArray text = "LUT_3D_SIZE 17\n";
    for (int b = 0; b < size; ++b)
        for (int g = 0; g < size; ++g)
            for (int r = 0; r < size; ++r) {
                const double rv = double(r) / (size - 1);
                const double gv = double(g) / (size - 1);
                const double bv = double(b) / (size - 1);
                // Black and white stay fixed while the greys move: 0.5 on all three channels gives
                // about 0.467, 0.425 and 0.707.
                const double outR = std::pow(0.85 * rv + 0.15 * gv, 1.1);
                const double outG = gv * gv * 0.3 + gv * 0.7;
                const double outB = std::sqrt(0.9 * bv + 0.1 * rv);
                text += QByteArray::number(outR, 'f', 6) + ' ' + QByteArray::number(outG, 'f', 6) + ' '
                    + QByteArray::number(outB, 'f', 6) + '\n';
            }
    return text;
}

// A film-like toe and shoulder on every channel, as a 1D table.
QByteArray curveText()
{
    const int length = 1024;
    QByteArray text = "Version 1\nFrom 0.0 1.0\nLength 1024\nComponents 1\n{\n";
    for (int i = 0; i < length; ++i) {
        const double v = double(i) / (length - 1);
        // A smoothstep: 0 and 1 map to themselves, and 0.25 gives about 0.156.
        text += QByteArray::number(v * v * (3.0 - 2.0 * v), 'f', 6) + '\n';
    }
    return text + "}\n";
}

// A path that cannot be opened is skipped without a report, so write returns the config's path
// even then.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}
}

QString write(const QString& folder)
{
    QDir().mkpath(folder);
    const QString config = QDir(folder).filePath("config.ocio");
    writeFile(config, configText);
    writeFile(QDir(folder).filePath("twist.cube"), cubeText());
    writeFile(QDir(folder).filePath("curve.spi1d"), curveText());
    return config;
}

float logToLinear(float v)
{
    // 0.6 lies one stop above 0.5, so it gives 2.
    return std::exp2((v - 0.5f) / 0.1f);
}

float linearToLog(float linear)
{
    // Needs a value above 0: linear 0 gives minus infinity.
    return 0.1f * std::log2(linear) + 0.5f;
}

}
