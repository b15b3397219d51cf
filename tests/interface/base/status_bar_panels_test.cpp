// The status bar's panels by key: the frame's own first panel stays whatever is removed, the
// others go by key and keep their order, and a panel is known again from its widget (a click).
#include <gtest/gtest.h>

#include <QStatusBar>

#include "status_bar_panels.h"

TEST(StatusBarPanels, TheFirstPanelStaysAndTheOthersGoByKeyInTheirOrder)
{
    QStatusBar bar;
    StatusBarPanels panels(&bar, &bar);
    StatusPanel* first = panels.Add("Root  0", "Ready", 10);
    panels.Add("Root  1", "a", 10);
    panels.Add("Root  2", "b", 10);
    panels.Add("Root  3", "c", 10);

    panels.Remove("Root  0");
    panels.Remove("Root  2");
    panels.Remove("Root  9");
    EXPECT_EQ(panels.Keys(), (QStringList{"Root  0", "Root  1", "Root  3"}));
    EXPECT_EQ(panels.First(), first);
    EXPECT_EQ(panels.Find("Root  2"), nullptr);
    EXPECT_EQ(bar.findChildren<StatusPanel*>().size(), 3);

    EXPECT_EQ(panels.KeyOf(panels.Find("Root  3")), "Root  3");
    EXPECT_EQ(panels.KeyOf(&bar), QString());
}

TEST(StatusBarPanels, AnInsetPanelIsSunkenUntilItIsSetBack)
{
    QStatusBar bar;
    StatusBarPanels panels(&bar, &bar);
    panels.Add("Root  0", "Ready", 10);
    StatusPanel* grammar = panels.Add("Root  1", "E", 10);
    panels.SetInset("Root  1", true);
    EXPECT_TRUE(panels.Inset("Root  1"));
    EXPECT_FALSE(panels.Inset("Root  0"));
    EXPECT_FALSE(panels.Inset("Root  7"));
    EXPECT_EQ(grammar->frameStyle(), QFrame::Panel | QFrame::Sunken);
    panels.SetInset("Root  1", false);
    EXPECT_FALSE(panels.Inset("Root  1"));
    EXPECT_EQ(grammar->frameStyle(), QFrame::NoFrame);
}
