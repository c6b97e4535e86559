#pragma once

#include "model/Movie.h"
#include "viewer/TRPanel.h"

class QLabel;

// The viewer's information panel ("Information"): the current item's video
// codec, pixel size, frame rate, duration, the timecode of the frame shown and
// the file's path. It shows what it is given. Main thread only.
class InfoPanel : public TRPanel {
    Q_OBJECT
public:
    explicit InfoPanel(QWidget* parent);

    void showItem(const MoviePtr& movie);
    void showTimecode(const QString& timecode);
    // The value shown beside a label ("Codec", "Size", ...), for tests.
    QString value(const QString& label) const;

private:
    // The value's label beside `label`; none for a label the panel has not.
    QLabel* field(const QString& label) const;

    QList<QPair<QString, QLabel*>> m_values;
};
