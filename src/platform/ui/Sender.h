#pragma once

#include <QString>

// The control that sent an action, reduced to what logic may look at: its
// title, its tag and the keyboard modifiers held. Actions, menu items and
// buttons become a Sender at the edge; logic never holds a widget.
struct Sender {
    QString title;
    qint64 tag = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

    static Sender none() { return {}; }
    static Sender withTag(qint64 tag) { return Sender {QString(), tag}; }
    static Sender withTitle(const QString& title) { return Sender {title, 0}; }
};
