// The main window at its default size: every toolbar command can be reached and reads whole, and
// no mnemonic mark is shown as text.
#include <QApplication>
#include <QLabel>
#include <QToolBar>

#include "shell_fixture.h"
#include "string_table.h"
#include "toolbar_images.h"

namespace {

// The widget of a toolbar command, in whichever part of the toolbar it is.
QWidget* ButtonOf(frmMain* m, QAction* a)
{
    for (QToolBar* bar : {m->ToolBar(), m->GrammarToolBar()})
        if (QWidget* w = bar->widgetForAction(a)) return w;
    return nullptr;
}

} // namespace

TEST_F(ShellTest, EveryToolbarCommandIsReachableAtTheDefaultSizeAndWhenWide)
{
    Start();
    main()->show();
    QApplication::processEvents();
    EXPECT_NEAR(main()->FrameTwips().width(), Settings::DefaultWidth, 20);
    const QList<QAction*> commands = main()->ToolbarActions();
    for (int width : {main()->width(), 1600}) {
        SCOPED_TRACE(width);
        main()->resize(width, main()->height());
        QApplication::processEvents();
        int count = 0;
        for (QAction* a : commands) {
            if (a->isSeparator()) continue;
            ++count;
            QWidget* w = ButtonOf(main(), a);
            ASSERT_TRUE(w) << a->objectName().toStdString();
            EXPECT_TRUE(w->isVisible()) << a->objectName().toStdString();
        }
        EXPECT_EQ(count, 20);
    }
    // Wide enough, the two parts share one row.
    EXPECT_FALSE(main()->toolBarBreak(main()->GrammarToolBar()));
    EXPECT_EQ(main()->ToolBar()->y(), main()->GrammarToolBar()->y());
}

TEST(ToolbarLabels, ButtonsWithoutAStandardIconShowTheirWholeWord)
{
    EXPECT_EQ(ButtonLabel("cpp"), "C++ class");
    EXPECT_EQ(ButtonLabel("cc"), "C++");
    EXPECT_EQ(ButtonLabel("pas"), "Pascal");
    EXPECT_EQ(ButtonLabel("Extra"), "Extra");
}

// A mnemonic mark is never shown as text: tool tips lose it, and a label that has one gives
// the focus to its box.
TEST_F(ShellTest, NoMnemonicMarkIsShownAsText)
{
    Start();
    active()->rtfText.SetText("abc");
    main()->mnuEditReplace_Click();
    QApplication::processEvents();
    for (QAction* a : main()->findChildren<QAction*>()) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_FALSE(a->toolTip().contains('&')) << a->toolTip().toStdString();
    }
    for (QWidget* w : main()->findChildren<QWidget*>()) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(w->toolTip().contains('&')) << w->toolTip().toStdString();
        auto* label = qobject_cast<QLabel*>(w);
        if (label && label->isVisibleTo(label->window()) && label->text().contains('&')) {
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
        }
    }
    EXPECT_EQ(WithoutMnemonics("Left &Factoring"), "Left Factoring");
    EXPECT_EQ(WithoutMnemonics("Fish && &Chips"), "Fish & Chips");
}
