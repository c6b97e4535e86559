/*
 * Copies the current item's two notes into two text editors and writes edits straight back to the
 * item, with no separate save step. Loading changes the editors as well, so reload and store share
 * a flag that keeps the two directions apart.
 */
#include "NotesPanel.h"

#include "platform/settings/Settings.h"
#include "viewer/MoviePlayerController.h"

#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

NotesPanel::NotesPanel(MoviePlayerController& controller, QWidget* parent)
    : TRPanel(QStringLiteral("Notes"), parent), m_controller(controller)
{
    auto* layout = new QVBoxLayout(this);
    m_title1 = new QLabel(this);
    m_notes = new QTextEdit(this);
    m_title2 = new QLabel(this);
    m_notes2 = new QTextEdit(this);
    for (QWidget* widget : {static_cast<QWidget*>(m_title1), static_cast<QWidget*>(m_notes),
                            static_cast<QWidget*>(m_title2), static_cast<QWidget*>(m_notes2)})
        layout->addWidget(widget);
    connect(m_notes, &QTextEdit::textChanged, this, &NotesPanel::store);
    connect(m_notes2, &QTextEdit::textChanged, this, &NotesPanel::store);
    resize(360, 420);
}

void NotesPanel::reload()
{
    // Clearing and filling the editors fires textChanged. Without this flag, store would run
    // halfway and overwrite the item's notes with empty text.
    m_loading = true;
    m_title1->setText(Settings::notes1Title.value());
    m_title2->setText(Settings::notes2Title.value());
    const MoviePtr& current = m_controller.state().mCurrentMovie();
    for (QTextEdit* view : {m_notes, m_notes2}) {
        view->setEnabled(current != nullptr);
        view->clear();
    }
    if (current) {
        const auto show = [](QTextEdit* view, const RichText& text) {
            // The editor deletes a document it made itself; ours it leaves to us.
            QTextDocument* previous = view->document();
            // Read before setDocument, because a document the editor made may no longer exist
            // afterwards. Documents set here have the view as parent, which marks them for
            // deletion on the next reload.
            const bool ours = previous->parent() == view;
            QTextDocument* document = text.toTextDocument().release();
            document->setParent(view);
            view->setDocument(document);
            if (ours)
                delete previous;
        };
        show(m_notes, current->notes());
        show(m_notes2, current->notes2());
    }
    m_loading = false;
}

void NotesPanel::store()
{
    const MoviePtr& current = m_controller.state().mCurrentMovie();
    if (m_loading || !current)
        return;
    // An edit in either editor writes both notes back.
    current->setNotes(RichText::fromTextDocument(*m_notes->document()));
    current->setNotes2(RichText::fromTextDocument(*m_notes2->document()));
}
