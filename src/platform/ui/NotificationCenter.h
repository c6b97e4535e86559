#pragma once

#include <QObject>

// Application-wide notifications that any sender may post and any controller
// observe. Post from the main thread; a worker posts through a queued call.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    static NotificationCenter& instance();

signals:
    // A thumbnail arrived: the item table redraws.
    void thumbnailComplete();
    // Long work finished: the progress panel closes.
    void closeProgressWindow();
    // A stroke was drawn on the picture.
    void strokeComplete();
};
