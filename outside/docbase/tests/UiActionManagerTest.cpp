// The UI-action manager hands a node type's selections to the action of the
// highest priority registered for it, and forgets actions that unregister.
#include "outside/docbase/UiActionManager.h"

#include <gtest/gtest.h>

namespace {

struct Recording : docbase::UiAction {
    int selected = 0;
    LPARAM value = 0;
    void Select(docbase::Node*, LPARAM v) override
    {
        ++selected;
        value = v;
    }
};

} // namespace

TEST(UiActionManager, TheHighestPriorityTakesTheSelectionUntilItUnregisters)
{
    docbase::UiActionManager manager;
    Recording low, high, later;
    manager.Register(267, &low, 10);
    manager.Register(267, &high, 100);
    manager.Register(267, &later, 100); // equal priority: the first stays
    EXPECT_TRUE(manager.Select(267, nullptr, 7));
    EXPECT_EQ(high.selected, 1);
    EXPECT_EQ(high.value, 7);
    EXPECT_EQ(low.selected + later.selected, 0);
    EXPECT_FALSE(manager.Select(259, nullptr, 0));

    manager.UnRegister(&high);
    EXPECT_EQ(manager.Find(267), &later);
    manager.UnRegister(&later);
    manager.UnRegister(&low);
    manager.Register(267, nullptr, 1); // no action: nothing registered
    EXPECT_EQ(manager.Find(267), nullptr);
}
