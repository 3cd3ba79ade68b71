/*
 * Checks ListBox's item list: the index each add returns, ids that default to empty, the cap set
 * by a maximum item count, and how removals and failed selections change the selected index and
 * scroll value.
 */
#include "gui/ListBox.h"

#include <gtest/gtest.h>

using kestrel::gui::ListBox;
using kestrel::gui::Outline;

TEST(ListBox, ItemsAndIds)
{
    ListBox list;
    EXPECT_EQ(list.addItem("Alice", "0"), 0u);
    EXPECT_EQ(list.addItem("Bob", "1"), 1u);
    EXPECT_EQ(list.addItem("", "2"), 2u) << "an empty text is a row too";
    EXPECT_EQ(list.addItem("Alice"), 3u) << "texts and ids need not be unique";
    EXPECT_EQ(list.getItemCount(), 4u);
    EXPECT_EQ(list.getItems(), (std::vector<std::string>{"Alice", "Bob", "", "Alice"}));
    // The item added without an id has an empty id.
    EXPECT_EQ(list.getItemIds(), (std::vector<std::string>{"0", "1", "2", ""}));
    EXPECT_EQ(list.getItemByIndex(1), "Bob");
    EXPECT_EQ(list.getIdByIndex(1), "1");
    // An index past the end gives an empty text rather than failing.
    EXPECT_EQ(list.getItemByIndex(9), "");
}

TEST(ListBox, RemovingAllItemsClearsSelectionAndScroll)
{
    ListBox list;
    list.setSize(100, 60);
    list.setItemHeight(20);
    for (int i = 0; i < 10; ++i)
    {
        list.addItem(std::to_string(i));
    }
    list.setSelectedItemByIndex(4);
    EXPECT_GT(list.getScrollbarValue(), 0) << "adding scrolls down to the new row";

    list.removeAllItems();
    EXPECT_EQ(list.getItemCount(), 0u);
    EXPECT_EQ(list.getSelectedItemIndex(), -1);
    EXPECT_EQ(list.getScrollbarValue(), 0);
}

TEST(ListBox, AutoScrollShowsTheLastRowOnlyWhenAsked)
{
    ListBox list;
    list.setSize(100, 60);
    list.getRenderer()->setBorders(Outline(0));
    list.setItemHeight(20);
    for (int i = 0; i < 10; ++i)
    {
        list.addItem(std::to_string(i));
    }
    // Ten rows of 20 make 200 px of content; with borders at 0 all 60 px show rows, so the scroll
    // reaches 200 - 60 = 140.
    EXPECT_EQ(list.getScrollbarValue(), 200 - 60);

    ListBox still;
    still.setSize(100, 60);
    still.setItemHeight(20);
    still.setAutoScroll(false);
    for (int i = 0; i < 10; ++i)
    {
        still.addItem(std::to_string(i));
    }
    EXPECT_EQ(still.getScrollbarValue(), 0);
}

TEST(ListBox, MaximumItems)
{
    ListBox list;
    list.setMaximumItems(2);
    list.addItem("a");
    list.addItem("b");
    // At the cap the add is refused and the list stays a, b.
    EXPECT_EQ(list.addItem("c"), 2u);
    EXPECT_EQ(list.getItems(), (std::vector<std::string>{"a", "b"}));
    list.setMaximumItems(1);
    // Lowering the cap drops items from the end.
    EXPECT_EQ(list.getItems(), (std::vector<std::string>{"a"}));
    list.setMaximumItems(0);
    list.addItem("z");
    // A cap of 0 lifts the limit, so z is added as a second item.
    EXPECT_EQ(list.getItemCount(), 2u);
}

TEST(ListBox, SelectionFollowsRemovals)
{
    ListBox list;
    list.addItem("a");
    list.addItem("b");
    list.addItem("c");
    EXPECT_TRUE(list.setSelectedItemByIndex(2));
    EXPECT_TRUE(list.removeItemByIndex(0));
    // Removing a row before the selection shifts the selected index down from 2 to 1.
    EXPECT_EQ(list.getSelectedItemIndex(), 1);
    EXPECT_FALSE(list.setSelectedItemByIndex(7));
    // A failed selection also clears the one already made.
    EXPECT_EQ(list.getSelectedItemIndex(), -1);
}
