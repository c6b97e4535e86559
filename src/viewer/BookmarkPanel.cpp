/*
 * Shows the bookmark table and lays real buttons over its action columns. A change in the bookmark
 * list arrives as a signal, resets the model and then builds the buttons of every row afresh. A
 * press travels back by tag: the button looks up the present row of its bookmark, and
 * pressRowButton() hands bookmark and tag to ViewerBookmarks. The constructor places no buttons,
 * so rows have them only after the first reload().
 */
#include "BookmarkPanel.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/widgets/ToolIcon.h"
#include "viewer/BookmarkTableModel.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/ViewerBookmarks.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
struct RowButton {
    int column;
    const char* tip;
    QStyle::StandardPixmap icon;  // SP_CustomBase: the text instead
    const char* text;
};

// The columns here are those for which BookmarkTableModel::tagOf() gives an action; a column added
// here needs a tag there as well. Loop has neither icon nor text because placeRowButtons() takes
// its picture from the bookmark.
const RowButton rowButtons[] = {
    {BookmarkTableModel::MuteButton, "Mute", QStyle::SP_CustomBase, "M"},
    {BookmarkTableModel::LoopState, "Loop", QStyle::SP_CustomBase, ""},
    {BookmarkTableModel::GoToStartButton, "Go To Start", QStyle::SP_MediaSkipBackward, ""},
    {BookmarkTableModel::StartHereButton, "Start Here", QStyle::SP_CustomBase, "In"},
    {BookmarkTableModel::EndHereButton, "End Here", QStyle::SP_CustomBase, "Out"},
    {BookmarkTableModel::GoToEndButton, "Go To End", QStyle::SP_MediaSkipForward, ""},
    {BookmarkTableModel::DeleteButton, "Delete", QStyle::SP_DialogDiscardButton, ""},
};

constexpr int buttonColumnWidth = 30;
}

BookmarkPanel::BookmarkPanel(MoviePlayerController& controller, QWidget* parent)
    : TRPanel(QStringLiteral("Bookmarks"), parent), m_controller(controller)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_table = new QTableView(this);
    m_model = new BookmarkTableModel(controller, m_table);
    // The header has no sections until the model is set, so the per-column modes and widths below
    // must come after this.
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::SelectedClicked);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(26);
    QHeaderView* header = m_table->horizontalHeader();
    header->setMinimumSectionSize(buttonColumnWidth);
    header->setSectionResizeMode(QHeaderView::Interactive);
    for (int column : {BookmarkTableModel::State, BookmarkTableModel::MuteButton, BookmarkTableModel::LoopState,
                       BookmarkTableModel::GoToStartButton, BookmarkTableModel::StartHereButton,
                       BookmarkTableModel::EndHereButton, BookmarkTableModel::GoToEndButton,
                       BookmarkTableModel::DeleteButton}) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, buttonColumnWidth);
    }
    // Mute and Loop were given the common 30 pixels in the loop above; these wider sizes have to
    // follow it to last.
    header->resizeSection(BookmarkTableModel::MuteButton, 40);
    header->resizeSection(BookmarkTableModel::LoopState, 40);
    header->resizeSection(BookmarkTableModel::FirstFrame, 52);
    header->resizeSection(BookmarkTableModel::LastFrame, 52);
    header->resizeSection(BookmarkTableModel::FirstTC, 92);
    header->resizeSection(BookmarkTableModel::LastTC, 92);
    header->resizeSection(BookmarkTableModel::Duration, 64);
    header->resizeSection(BookmarkTableModel::Note, 180);
    header->setSectionResizeMode(BookmarkTableModel::Description, QHeaderView::Stretch);
    layout->addWidget(m_table);

    ViewerBookmarks& bookmarks = controller.bookmarks();
    connect(&bookmarks, &ViewerBookmarks::bookmarksChanged, this, &BookmarkPanel::reload);
    // A change in which bookmarks are active needs only a repaint, since the model reads its
    // images afresh from the bookmarks; the buttons stay as they are.
    connect(&bookmarks, &ViewerBookmarks::activeBookmarksChanged, m_table->viewport(), qOverload<>(&QWidget::update));
    connect(&bookmarks, &ViewerBookmarks::selectionCleared, m_table, &QTableView::clearSelection);
    connect(&bookmarks, &ViewerBookmarks::scrollToBookmark, this, [this](const BookmarkPtr& bookmark) {
        const int row = m_model->rowOf(bookmark);
        // rowOf() gives -1 for a bookmark that is not in the current item's list, and then nothing
        // scrolls.
        if (row >= 0)
            m_table->scrollTo(m_model->index(row, 0));
    });
    resize(1040, 260);
}

void BookmarkPanel::reload()
{
    // The reset makes the view drop the widgets set on its cells, so it must come before the new
    // buttons are placed; the other way round they would be lost at once.
    m_model->reload();
    placeRowButtons();
}

void BookmarkPanel::placeRowButtons()
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const BookmarkPtr bookmark = m_model->bookmarkAt(row);
        for (const RowButton& rowButton : rowButtons) {
            auto* button = new QToolButton(m_table);
            button->setAutoRaise(true);
            // A click leaves the keyboard focus where it was.
            button->setFocusPolicy(Qt::NoFocus);
            button->setToolTip(QString::fromLatin1(rowButton.tip));
            if (rowButton.column == BookmarkTableModel::LoopState)
                button->setIcon(QPixmap::fromImage(ImageLibrary::image(
                    bookmark->loopImage().isEmpty() ? Bookmark::loopOffImage : bookmark->loopImage())));
            else if (rowButton.icon != QStyle::SP_CustomBase)
                button->setIcon(ToolIcon::standard(this, rowButton.icon));
            else
                button->setText(QString::fromLatin1(rowButton.text));
            // The pressed-in look is read from the bookmark when the button is built.
            if (rowButton.column == BookmarkTableModel::MuteButton) {
                button->setCheckable(true);
                button->setChecked(bookmark->mute());
            }
            const int tag = BookmarkTableModel::tagOf(rowButton.column);
            // Queued, since the press rebuilds the buttons, this one among them;
            // by then the bookmark may sit in another row.
            const std::weak_ptr<Bookmark> pressed = bookmark;
            // The weak pointer keeps a waiting press from holding a deleted bookmark alive: lock()
            // then gives null and the press is dropped. A bookmark that lives on but has left the
            // list gets row -1, which pressRowButton() ignores.
            connect(button, &QToolButton::clicked, this, [this, pressed, tag] {
                if (const BookmarkPtr b = pressed.lock())
                    pressRowButton(m_model->rowOf(b), tag);
            }, Qt::QueuedConnection);
            // The view takes ownership of the button, so nothing here deletes it.
            m_table->setIndexWidget(m_model->index(row, rowButton.column), button);
        }
    }
}

void BookmarkPanel::pressRowButton(int row, int tag)
{
    // A negative row or one past the end comes back as null, which covers the -1 from rowOf().
    const BookmarkPtr bookmark = m_model->bookmarkAt(row);
    if (!bookmark)
        return;
    m_controller.bookmarks().bookmarkButtonPress(Sender::withTag(tag), bookmark);
}
