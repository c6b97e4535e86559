/*
 * Keeps a checkable switch and four submenus in step with PictureColour, which holds the state;
 * the menus store no choice of their own. refresh() runs once at construction and again before the
 * menu opens, reads that state and refills the submenus through fill(). A pick goes the other way,
 * from an item's triggered signal to a setter of PictureColour, and the ticks are worked out
 * afresh at the next refresh.
 */
#include "ColourMenus.h"

#include "tools/PictureColour.h"

#include <QActionGroup>
#include <QMenu>

ColourMenus::ColourMenus(PictureColour& colour, QMenu& menu) : QObject(&menu), m_colour(colour)
{
    m_switch = menu.addAction(QString::fromLatin1(switchTitle));
    m_switch->setCheckable(true);
    m_switch->setShortcut(QKeySequence(Qt::Key_V));
    m_switch->setShortcutContext(Qt::WidgetShortcut);
    // Listens to triggered rather than toggled, because refresh() calls setChecked() and that must
    // not switch colour management.
    connect(m_switch, &QAction::triggered, this,
            [this] { m_colour.toggleColourManagement(Sender::withTitle(QString::fromLatin1(switchTitle))); });
    m_displays = menu.addMenu(QString::fromLatin1(displayTitle));
    m_views = menu.addMenu(QString::fromLatin1(viewTitle));
    m_looks = menu.addMenu(QString::fromLatin1(lookTitle));
    m_inputSpaces = menu.addMenu(QString::fromLatin1(inputSpaceTitle));
    connect(&menu, &QMenu::aboutToShow, this, &ColourMenus::refresh);
    refresh();
}

void ColourMenus::fill(QMenu* menu, const QStringList& choices, const QString& chosen,
                       const std::function<void(const QString&)>& choose)
{
    menu->clear();
    auto* group = new QActionGroup(menu);
    for (const QString& choice : choices) {
        QAction* item = menu->addAction(choice);
        item->setCheckable(true);
        item->setChecked(choice == chosen);
        group->addAction(item);
        // The lambda holds its own copies of choose and choice, since both references are gone by
        // the time an item is picked.
        connect(item, &QAction::triggered, menu, [choose, choice] { choose(choice); });
    }
}

void ColourMenus::refresh()
{
    const ColourManagement& management = m_colour.management();
    const ColourConfiguration* configuration = management.configuration();
    m_switch->setEnabled(configuration != nullptr);
    m_switch->setChecked(management.isActive());
    for (QMenu* menu : {m_displays, m_views, m_looks, m_inputSpaces})
        menu->menuAction()->setVisible(configuration != nullptr);
    if (!configuration)
        return;
    const ColourView view = management.view();
    fill(m_displays, configuration->displays(), view.display, [this](const QString& d) { m_colour.setDisplay(d); });
    fill(m_views, configuration->views(view.display), view.view, [this](const QString& v) { m_colour.setView(v); });
    const QString noLook = QString::fromLatin1(noLookTitle);
    fill(m_looks, QStringList {noLook} + configuration->looks(), view.look.isEmpty() ? noLook : view.look,
         [this, noLook](const QString& look) { m_colour.setLook(look == noLook ? QString() : look); });
    // Must follow the loop above, which shows all four submenus together; a configuration without
    // looks hides this one again.
    m_looks->menuAction()->setVisible(!configuration->looks().isEmpty());

    // "From File Rules (log)": what the rules give this item.
    const QString chosen = m_colour.chosenInputSpace();
    const QString ruled = QString::fromLatin1(fileRulesTitle);
    // A chosen space that this configuration lacks counts as no choice, so the rules entry is
    // ticked instead of none.
    const bool byRule = chosen.isEmpty() || !configuration->hasColourSpace(chosen);
    const QString ruledSpace = m_colour.ruledInputSpace();
    const QString ruledTitle = ruledSpace.isEmpty() ? ruled : QStringLiteral("%1 (%2)").arg(ruled, ruledSpace);
    // The rules entry is recognised by its full title, including the space in brackets, and is
    // passed on as an empty choice.
    fill(m_inputSpaces, QStringList {ruledTitle} + configuration->colourSpaces(), byRule ? ruledTitle : chosen,
         [this, ruledTitle](const QString& space) { m_colour.setInputSpace(space == ruledTitle ? QString() : space); });
    m_inputSpaces->setEnabled(!m_colour.shownInputSpace().isEmpty());
}
