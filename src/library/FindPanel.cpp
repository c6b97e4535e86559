/*
 * Builds the find window and connects its widgets to the Finder, which holds the search state.
 * Typing, searching, stepping and scope changes go to the Finder, and Make Playlist goes to
 * PlaylistOperations. In the other direction, refresh() copies the Finder's state into the widgets
 * and decides which buttons can be used.
 */
#include "FindPanel.h"

#include "library/Finder.h"
#include "library/PlaylistOperations.h"
#include "platform/settings/Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
Sender buttonSender(const QPushButton* button)
{
    return Sender {button->text(), 0, QApplication::keyboardModifiers()};
}
}

FindPanel::FindPanel(Finder& finder, PlaylistOperations& playlistOperations, QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , m_finder(finder)
{
    setWindowTitle(tr("Find"));
    auto* layout = new QGridLayout(this);
    m_field = new QLineEdit(this);
    m_field->setObjectName("findStringField");
    m_scope = new QComboBox(this);
    m_scope->addItems({"Search Filepaths & Names", "Search Filenames"});
    auto* find = new QPushButton("Find", this);
    m_previous = new QPushButton("Previous", this);
    m_next = new QPushButton("Next", this);
    m_makePlaylist = new QPushButton("Make Playlist", this);
    m_makePlaylist->setToolTip(tr("Copies of the found items; hold Ctrl or Alt for instances"));
    m_foundText = new QLabel(this);
    layout->addWidget(m_field, 0, 0, 1, 3);
    layout->addWidget(find, 0, 3);
    layout->addWidget(m_scope, 1, 0);
    layout->addWidget(m_foundText, 1, 1);
    layout->addWidget(m_previous, 1, 2);
    layout->addWidget(m_next, 1, 3);
    layout->addWidget(m_makePlaylist, 2, 3);

    // textEdited reports only the user's typing, not setText(), so refresh() can write the field
    // without calling back into the Finder.
    connect(m_field, &QLineEdit::textEdited, this, [&finder](const QString& text) { finder.setFindString(text); });
    connect(m_field, &QLineEdit::returnPressed, this, [&finder, find] { finder.addItemsToFoundArray(buttonSender(find)); });
    connect(find, &QPushButton::clicked, this, [&finder, find] { finder.addItemsToFoundArray(buttonSender(find)); });
    connect(m_next, &QPushButton::clicked, this, [this, &finder] { finder.selectNextFoundMovie(buttonSender(m_next)); });
    connect(m_previous, &QPushButton::clicked, this,
            [this, &finder] { finder.selectPreviousFoundMovie(buttonSender(m_previous)); });
    connect(m_makePlaylist, &QPushButton::clicked, this, [this, &playlistOperations] {
        playlistOperations.createPlaylistWithFoundsItems(buttonSender(m_makePlaylist));
    });
    connect(m_scope, &QComboBox::currentTextChanged, this, [&finder](const QString& scope) {
        // Stored first, because the Finder reads the scope from this setting and ignores the
        // sender it is given.
        Settings::findInputScope.set(scope);
        finder.setFindScope(Sender::withTitle(scope));
    });
    refresh();
}

void FindPanel::refresh()
{
    const Finder& finder = m_finder;
    // Written only when different, since setText() moves the cursor to the end and would disturb
    // typing in the middle of the text.
    if (m_field->text() != finder.findString())
        m_field->setText(finder.findString());
    // Without the blocker, a changed scope text would run the handler above and clear the results
    // being shown.
    const QSignalBlocker blocker(m_scope);
    m_scope->setCurrentText(Settings::findInputScope.value());
    m_foundText->setText(finder.foundText());
    // Stepping needs the text of the last successful search: after finding "ab", typing "abc"
    // disables both buttons until Find succeeds again or "ab" is restored.
    const bool valid = !finder.validFindString().isEmpty() && finder.validFindString() == finder.findString();
    m_next->setEnabled(valid);
    m_previous->setEnabled(valid);
    m_makePlaylist->setEnabled(!finder.foundMovieObjects().isEmpty());
}
