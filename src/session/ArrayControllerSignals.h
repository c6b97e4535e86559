#pragma once

#include <QObject>

// The change signals of an ArrayController (templates cannot declare signals).
class ArrayControllerSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The arranged objects changed: content, filter or sort order.
    void arrangementChanged();
    void selectionChanged();
};
