/*
 * Switches the running application between two grey looks of its own and the desktop's look. The
 * grey looks are the Fusion style with a palette built from one set of shades, picked by a dark
 * flag. The system look brings back the style whose name was recorded on the first call to apply,
 * together with that style's standard palette. The recorded name is static state shared by later
 * calls, so apply has to run before other code replaces the style.
 */
#include "Appearance.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace Appearance {

namespace {
QPalette neutral(bool dark)
{
    const QColor window = dark ? QColor(45, 45, 45) : QColor(232, 232, 232);
    const QColor base = dark ? QColor(30, 30, 30) : QColor(250, 250, 250);
    const QColor alternate = dark ? QColor(38, 38, 38) : QColor(240, 240, 240);
    const QColor text = dark ? QColor(220, 220, 220) : QColor(25, 25, 25);
    const QColor button = dark ? QColor(58, 58, 58) : QColor(222, 222, 222);
    const QColor disabled = dark ? QColor(120, 120, 120) : QColor(150, 150, 150);
    const QColor highlight = dark ? QColor(92, 92, 92) : QColor(180, 180, 180);

    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, alternate);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabled);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(255, 90, 80));
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, dark ? QColor(255, 255, 255) : QColor(0, 0, 0));
    palette.setColor(QPalette::Link, dark ? QColor(130, 170, 230) : QColor(30, 80, 170));
    palette.setColor(QPalette::Light, button.lighter(130));
    palette.setColor(QPalette::Midlight, button.lighter(115));
    palette.setColor(QPalette::Mid, button.darker(130));
    palette.setColor(QPalette::Dark, button.darker(160));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
    // The calls above set a role for all colour groups at once, so the disabled shade has to come
    // after them or it would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

QString& systemStyle()
{
    static QString name;
    return name;
}
}

void apply(const QString& choice)
{
    // Recorded before the first setStyle below; on a later call the current style may already be
    // Fusion.
    if (systemStyle().isEmpty())
        systemStyle() = QApplication::style()->name();
    if (choice == QLatin1String("System")) {
        QApplication::setStyle(QStyleFactory::create(systemStyle()));
        // Read from the style just installed, so it follows setStyle, and it replaces a grey
        // palette left by an earlier choice.
        QApplication::setPalette(QApplication::style()->standardPalette());
        return;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(neutral(choice != QLatin1String("Light")));
}

}
