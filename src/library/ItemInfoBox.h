#pragma once

#include "library/ItemColourSpaceField.h"
#include "model/Movie.h"

#include <QList>

class QFormLayout;
class QLabel;

// The information box beside the tiles: the selected item's file, picture,
// timing, codecs and flag, and its colour space while there is a colour configuration.
class ItemInfoBox {
public:
    explicit ItemInfoBox(QFormLayout* layout);

    // Shows the item's values; empty fields for none.
    void show(const MoviePtr& movie);
    ItemColourSpaceField& colourSpaceField() { return *m_colourSpace; }

private:
    QList<QLabel*> m_values;
    // The last row.
    std::unique_ptr<ItemColourSpaceField> m_colourSpace;
};
