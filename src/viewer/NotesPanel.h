#pragma once

#include "viewer/TRPanel.h"

class MoviePlayerController;
class QLabel;
class QTextEdit;

// The notes panel: two rich-text views editing the current item's notes and
// notes2 in place, under the titles of the settings notes1Title and notes2Title.
class NotesPanel : public TRPanel {
    Q_OBJECT
public:
    NotesPanel(MoviePlayerController& controller, QWidget* parent);

    // Shows the current item's notes.
    void reload();

private:
    void store();

    MoviePlayerController& m_controller;
    QLabel* m_title1 = nullptr;
    QLabel* m_title2 = nullptr;
    QTextEdit* m_notes = nullptr;
    QTextEdit* m_notes2 = nullptr;
    bool m_loading = false;
};
