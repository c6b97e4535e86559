#pragma once

#include <QWidget>

class Finder;
class PlaylistOperations;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The find panel: the find field, the scope choice, Find, Previous, Next, the
// count of matches and the button that makes a playlist of them. It shows the
// Finder's state and hands every action to it.
class FindPanel : public QWidget {
    Q_OBJECT
public:
    FindPanel(Finder& finder, PlaylistOperations& playlistOperations, QWidget* parent);

    QLineEdit* findStringField() const { return m_field; }
    // Shows the Finder's current state.
    void refresh();

private:
    Finder& m_finder;
    QLineEdit* m_field = nullptr;
    QComboBox* m_scope = nullptr;
    QLabel* m_foundText = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_makePlaylist = nullptr;
};
