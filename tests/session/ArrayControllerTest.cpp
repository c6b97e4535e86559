/*
 * Checks a controller that shows a filtered and sorted arrangement of a list owned by the caller.
 * Edits and selections are given in arranged positions, while additions and removals change the
 * caller's list itself. The rows are shared pointers, so a selection can follow its objects when
 * their positions change.
 */
#include "session/ArrayController.h"

#include <gtest/gtest.h>

namespace {
struct Row {
    int value;
};
using RowPtr = std::shared_ptr<Row>;

QList<int> values(const QList<RowPtr>& rows)
{
    QList<int> out;
    for (const auto& r : rows)
        out << r->value;
    return out;
}

ArrayController<Row>::SortDescriptor byValue(bool ascending)
{
    // The comparison is written for ascending order and gives its result by sign; the direction is
    // passed separately.
    return {"value", ascending, [](const Row& a, const Row& b) { return a.value - b.value; }};
}
}

TEST(ArrayControllerTest, ArrangesByFilterAndSortAndEditsTheContentList)
{
    QList<RowPtr> content {std::make_shared<Row>(Row {3}), std::make_shared<Row>(Row {1}), std::make_shared<Row>(Row {2})};
    ArrayController<Row> controller;
    // The controller works on this list through a pointer, so the list is declared first and
    // outlives it.
    controller.setContent(nullptr, &content);
    controller.setSortDescriptors({byValue(true)});
    EXPECT_EQ(values(controller.arrangedObjects()), (QList<int> {1, 2, 3}));

    controller.setFilterPredicate([](const Row& r) { return r.value != 2; });
    EXPECT_EQ(values(controller.arrangedObjects()), (QList<int> {1, 3}));

    controller.addObject(std::make_shared<Row>(Row {0}));
    EXPECT_EQ(content.size(), 4) << "added objects go into the content list";
    EXPECT_EQ(values(controller.selectedObjects()), QList<int> {0}) << "inserted objects are selected";

    // The arrangement is 0, 1, 3, so index 0 means the added row. Taken as a content index it
    // would remove 3 instead.
    controller.removeObjectsAtArrangedObjectIndexes({0});
    EXPECT_EQ(values(content), (QList<int> {3, 1, 2})) << "filtered-out objects stay in the content";
}

TEST(ArrayControllerTest, SelectionFollowsObjectsAndNeverEmptiesANonEmptyList)
{
    QList<RowPtr> content;
    for (int v : {5, 4, 3, 2, 1})
        content << std::make_shared<Row>(Row {v});
    ArrayController<Row> controller;
    controller.setContent(nullptr, &content);
    EXPECT_EQ(controller.selectionIndexes(), QList<int> {0});

    // The repeated 3 counts once, and 9 and -1 are dropped as out of range. Rows 4 and 2 remain
    // selected, and after sorting they are listed as 2, 4.
    controller.setSelectionIndexes({1, 3, 3, 9, -1});
    EXPECT_EQ(controller.selectionIndexes(), (QList<int> {1, 3}));
    controller.setSortDescriptors({byValue(true)});
    EXPECT_EQ(values(controller.selectedObjects()), (QList<int> {2, 4}));

    // Index 4 is now the last row, 5, so no row follows it to take over the selection.
    controller.setSelectionIndex(4);
    controller.removeObjects(controller.selectedObjects());
    EXPECT_EQ(values(controller.selectedObjects()), QList<int> {4}) << "the row before takes the selection";
}

TEST(ArrayControllerTest, InsertAtAnArrangedIndex)
{
    QList<RowPtr> content {std::make_shared<Row>(Row {1}), std::make_shared<Row>(Row {3})};
    ArrayController<Row> controller;
    controller.setContent(nullptr, &content);
    // With no filter or sorting, arranged and content positions are the same. An index past the
    // end, such as 99, appends.
    controller.insertObjectAtArrangedObjectIndex(std::make_shared<Row>(Row {2}), 1);
    controller.insertObjectAtArrangedObjectIndex(std::make_shared<Row>(Row {4}), 99);
    EXPECT_EQ(values(content), (QList<int> {1, 2, 3, 4}));
}
