/*
 * Builds the compare part of the picture menu and keeps its marks in step with the controller's
 * CompareMode. The commands change that mode and leave their own check marks alone;
 * refreshCompareMenu() reads the mode back each time the picture menu opens. The list of items to
 * compare with is rebuilt whenever its submenu opens, so it follows the playlist.
 */
#include "ViewerMenus.h"

#include "viewer/CompareMode.h"
#include "viewer/CompareWithMenu.h"
#include "viewer/MoviePlayerController.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

// Refills the menu with the arranged items other than the current one. It can run again on the
// same menu, since it clears the old actions first.
void fillCompareWithMenu(QMenu& menu, MoviePlayerController& controller)
{
    menu.clear();
    const MoviePtr current = controller.state().mCurrentMovie();
    for (const MoviePtr& item : controller.state().movieAC().arrangedObjects()) {
        if (item == current)
            continue;
        QAction* action = menu.addAction(item->filenameString());
        // The actions stay in the menu until the next fill, and an item may be removed meanwhile.
        // The weak pointer neither keeps such an item alive nor lets it be chosen: the lock fails
        // and the press does nothing.
        QObject::connect(action, &QAction::triggered, &menu, [&controller, weak = std::weak_ptr<Movie>(item)] {
            if (const MoviePtr chosen = weak.lock())
                controller.compareMode().compareWith(chosen);
        });
    }
    if (menu.isEmpty())
        menu.addAction(QStringLiteral("No Other Item"))->setEnabled(false);
}

void ViewerMenus::buildCompareMenu(QMenu* picture)
{
    CompareMode& compare = m_controller.compareMode();
    picture->addSeparator();
    QMenu* with = picture->addMenu(QStringLiteral("Compare With"));
    QObject::connect(with, &QMenu::aboutToShow, with, [this, with] { fillCompareWithMenu(*with, m_controller); });
    m_compareLayoutMenu = picture->addMenu(QStringLiteral("Compare Layout"));
    // An action group is exclusive by default, so checking one layout unchecks the others.
    auto* group = new QActionGroup(m_compareLayoutMenu);
    const struct {
        const char* title;
        CompareLayout layout;
        Qt::Key key;
    } layouts[] = {
        {"Wipe", CompareLayout::Wipe, Qt::Key_1},
        {"Side By Side", CompareLayout::SideBySide, Qt::Key_2},
        {"Difference", CompareLayout::Difference, Qt::Key_3},
        {"A/B Flip", CompareLayout::Flip, Qt::Key_4},
    };
    for (const auto& entry : layouts) {
        // Copied for the handler, which runs long after the `layouts` array has gone.
        const CompareLayout layout = entry.layout;
        QAction* item = addCommand(
            m_compareLayoutMenu, QString::fromLatin1(entry.title), qint64(layout),
            [&compare, layout](const Sender& s) {
                // Flip has its own operation, which gets the Sender; the other layouts are just
                // set.
                if (layout == CompareLayout::Flip)
                    compare.flipSides(s);
                else
                    compare.setLayout(layout);
            },
            QKeySequence(entry.key));
        item->setCheckable(true);
        group->addAction(item);
    }
    m_compareGainMenu = picture->addMenu(QStringLiteral("Difference Gain"));
    for (const int gain : {1, 2, 4, 8, 16, 32}) {
        // The gain doubles as the command's tag: "8x" carries 8, which the handler passes on as
        // 8.0. The marks are not grouped, so refreshCompareMenu() sets each one.
        QAction* item = addCommand(m_compareGainMenu, QStringLiteral("%1x").arg(gain), gain,
                                   [&compare](const Sender& s) { compare.setGain(float(s.tag)); });
        item->setCheckable(true);
    }
    m_compareAlignItem = addCommand(picture, QStringLiteral("Align By Source Timecode"), 0,
                                    [&compare](const Sender&) { compare.setAlignByTimecode(!compare.alignsByTimecode()); });
    m_compareAlignItem->setCheckable(true);
    m_compareLeaveItem = addCommand(picture, QStringLiteral("Leave Compare"), 0,
                                    [&compare](const Sender& s) { compare.leaveCompare(s); }, QKeySequence(Qt::Key_Escape));
    QObject::connect(picture, &QMenu::aboutToShow, picture, [this] { refreshCompareMenu(); });
}

void ViewerMenus::refreshCompareMenu()
{
    const CompareMode& compare = m_controller.compareMode();
    const bool on = compare.isComparing();
    for (QAction* item : m_compareLayoutMenu->actions()) {
        item->setEnabled(on);
        // The item's data is the layout number given to addCommand(). Outside a compare no layout
        // is marked, whatever the mode remembers.
        item->setChecked(on && CompareLayout(item->data().toLongLong()) == compare.layout());
    }
    // Compared as whole numbers, so a gain of 4.0 marks "4x"; a gain not in the list marks none.
    for (QAction* item : m_compareGainMenu->actions())
        item->setChecked(item->data().toLongLong() == qint64(compare.gain()));
    m_compareGainMenu->setEnabled(on);
    m_compareAlignItem->setChecked(compare.alignsByTimecode());
    m_compareLeaveItem->setEnabled(on);
}
