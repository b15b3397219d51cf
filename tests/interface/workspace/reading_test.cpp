// The readings of the grammar text: the name they give the grammar, the log and the colours.
#include "grammar_window_fixture.h"

TEST_F(WorkspaceTest, AReadingThatStopsBeforeTheNameKeepsTheOldName)
{
    SetGrammar("<Sum> ::= a\n");
    pipeline().Parse(0);
    frame_.SetPanel1Text("before");
    SetGrammar("<Bad :- a\n");
    pipeline().ParseAndReport();
    EXPECT_FALSE(pipeline().ParseErrorText.empty());
    EXPECT_EQ(active()->GrammarName, "Sum");
    EXPECT_EQ(frame_.Panel1Text(), "before");
    EXPECT_NE(MaskedLog().find("TT:TT:TT ... syntax error\r\nLine 1, syntax error"), std::string::npos);
}

TEST_F(WorkspaceTest, AReadingForColoursOnlyLeavesTheNameAndTheEngineRunAlone)
{
    SetGrammar("<Sum> ::= a\n");
    pipeline().Parse(0);
    SetGrammar("<Other> :- b\n");
    pipeline().ParseErrorText.clear();
    pipeline().ParseGrammarForFonts();
    EXPECT_EQ(active()->GrammarName, "Sum");
    EXPECT_TRUE(pipeline().ParseErrorText.empty());
    RichText& t = active()->rtfText;
    t.SetSelStart(1);
    t.SetSelLength(3);
    EXPECT_EQ(t.SelColor(), ws().State.switches.Fonts.NtmFont.FontColor);
    t.SetSelStart(std::string("<Other> :").size());
    t.SetSelLength(3);
    EXPECT_EQ(t.SelColor(), ws().State.switches.Fonts.ErrorFont.FontColor);
}
