#include "BookmarkPanel.h"

#include "viewer/BookmarkTableModel.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/ViewerBookmarks.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

BookmarkPanel::BookmarkPanel(MoviePlayerController& controller, QWidget* parent)
    : TRPanel(QStringLiteral("Bookmarks"), parent), m_controller(controller)
{
    auto* layout = new QVBoxLayout(this);
    m_table = new QTableView(this);
    m_model = new BookmarkTableModel(controller, m_table);
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(BookmarkTableModel::Description, QHeaderView::Stretch);
    layout->addWidget(m_table);

    auto* buttons = new QHBoxLayout;
    const std::pair<int, const char*> actions[] = {
        {ViewerBookmarks::GoToStart, "Go To Start"}, {ViewerBookmarks::SetStartHere, "Start Here"},
        {ViewerBookmarks::SetEndHere, "End Here"},   {ViewerBookmarks::GoToEnd, "Go To End"},
        {ViewerBookmarks::Mute, "Mute"},             {ViewerBookmarks::Loop, "Loop"},
        {ViewerBookmarks::Delete, "Delete"},
    };
    for (const auto& [tag, title] : actions) {
        auto* button = new QPushButton(QString::fromLatin1(title), this);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, tag] { press(tag); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    ViewerBookmarks& bookmarks = controller.bookmarks();
    connect(&bookmarks, &ViewerBookmarks::bookmarksChanged, this, &BookmarkPanel::reload);
    connect(&bookmarks, &ViewerBookmarks::activeBookmarksChanged, m_table->viewport(), qOverload<>(&QWidget::update));
    connect(&bookmarks, &ViewerBookmarks::selectionCleared, m_table, &QTableView::clearSelection);
    connect(&bookmarks, &ViewerBookmarks::scrollToBookmark, this, [this](const BookmarkPtr& bookmark) {
        const int row = m_model->rowOf(bookmark);
        if (row >= 0)
            m_table->scrollTo(m_model->index(row, 0));
    });
    resize(720, 260);
}

void BookmarkPanel::reload()
{
    m_model->reload();
}

void BookmarkPanel::press(int tag)
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    m_controller.bookmarks().bookmarkButtonPress(Sender::withTag(tag), m_model->bookmarkAt(rows.first().row()));
}
