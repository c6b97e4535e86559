#pragma once

#include "model/Movie.h"
#include "platform/picture/ColourManagement.h"

#include <functional>

class QComboBox;
class QFormLayout;
class QLabel;

// The information box's "Colour Space" row: the selected item's input space
// chosen from the configuration's spaces, or "From File Rules (space)" for
// the one its file rules give. Shown only while a configuration is read.
// Main thread only.
class ItemColourSpaceField {
public:
    explicit ItemColourSpaceField(QFormLayout* layout);

    // What the row lists and what is called with the item and the space chosen (empty: the file rules).
    void use(const ColourManagement* management, std::function<void(const MoviePtr&, const QString&)> choose);
    void show(const MoviePtr& movie);

    QComboBox* box() const { return m_box; }

private:
    QLabel* m_label = nullptr;
    QComboBox* m_box = nullptr;
    const ColourManagement* m_management = nullptr;
    std::function<void(const MoviePtr&, const QString&)> m_choose;
    MoviePtr m_movie;
};
