#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// The viewer size presets by their titles: "1:1 (Actual Size)", "1:2 (Half
// Size)", "1:3 (Third Size)" (the picture at that scale with the 56-point
// controls strip under it, never narrower than 440) and "Favourite Viewer
// Size" (the frame saved with layout 1, when at least 440 wide). Frames are
// in the desktop's top-left coordinates. A pure rule.
namespace ViewerSizePreset {

enum class Preset { ActualSize, HalfSize, ThirdSize, Favourite, None };

Preset presetOf(const QString& title);

constexpr int smallestWidth = 440;
constexpr int stripHeight = 56;

struct Item {
    int width = 0;
    int height = 0;
    float aspectRatio = 0;
};

// The window's new frame, or nothing when the preset changes nothing.
// `window` is the current frame, whose origin is kept; a picture 1920 or more
// wide at 1:1 goes to the top of the screen, 100 from its left edge or as far
// left as it must to be seen whole (`screen` is the available area).
std::optional<QRect> frame(Preset preset, const Item& item, const QRect& window, const QRect& favourite,
                           const QRect& screen);

}
