#pragma once

#include "model/Movie.h"

#include <QList>

class QFormLayout;
class QLabel;

// The information box beside the tiles: the selected item's file, picture,
// timing, codecs and flag.
class ItemInfoBox {
public:
    explicit ItemInfoBox(QFormLayout* layout);

    // Shows the item's values; empty fields for none.
    void show(const MoviePtr& movie);

private:
    QList<QLabel*> m_values;
};
