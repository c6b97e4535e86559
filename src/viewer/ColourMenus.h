#pragma once

#include <QObject>

class PictureColour;
class QAction;
class QMenu;

// The colour management's part of the viewer's Picture menu: "Colour
// Management" (on and off, the V key), the configuration's displays, the
// views of the chosen display, its looks (where it has any) and the current
// item's input space ("From File Rules" or one of the configuration's
// spaces). Rebuilt each time the menu opens; without a configuration only
// the disabled switch shows. A child of the menu it adds to; main thread only.
class ColourMenus : public QObject {
    Q_OBJECT
public:
    ColourMenus(PictureColour& colour, QMenu& menu);

    static constexpr const char* switchTitle = "Colour Management";
    static constexpr const char* displayTitle = "Display";
    static constexpr const char* viewTitle = "View";
    static constexpr const char* lookTitle = "Look";
    static constexpr const char* inputSpaceTitle = "Input Colour Space";
    static constexpr const char* noLookTitle = "None";
    static constexpr const char* fileRulesTitle = "From File Rules";

private:
    void refresh();
    // The choices as a group of checkable items, `chosen` checked.
    void fill(QMenu* menu, const QStringList& choices, const QString& chosen,
              const std::function<void(const QString&)>& choose);

    PictureColour& m_colour;
    QAction* m_switch = nullptr;
    QMenu* m_displays = nullptr;
    QMenu* m_views = nullptr;
    QMenu* m_looks = nullptr;
    QMenu* m_inputSpaces = nullptr;
};
