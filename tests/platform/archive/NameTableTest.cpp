#include "platform/archive/NameTable.h"

#include <gtest/gtest.h>

namespace {

// The table finds names first by where their characters are; what is there now decides.
TEST(NameTable, TextDecidesWhereverTheCharactersLie)
{
    NameTable<int> table;
    QChar characters[] = {u'a', u'l', u'p', u'h', u'a'};
    const QString raw = QString::fromRawData(characters, 5);
    table.insert(raw, 1);
    ASSERT_NE(table.find(raw), nullptr);
    EXPECT_EQ(*table.find(raw), 1);

    // Another name at the same address and of the same length.
    std::copy_n(u"gamma", 5, characters);
    EXPECT_EQ(table.find(raw), nullptr);
    table.insert(raw, 2);
    EXPECT_EQ(*table.find(raw), 2);

    // The first name again, at an address of its own; and the table's copy outlives the
    // characters it was given.
    std::copy_n(u"delta", 5, characters);
    const QString alpha = QStringLiteral("alpha");
    ASSERT_NE(table.find(alpha), nullptr);
    EXPECT_EQ(*table.find(alpha), 1);
    EXPECT_EQ(*table.find(QStringLiteral("gamma")), 2);
    EXPECT_EQ(table.find(raw), nullptr);
}

}
