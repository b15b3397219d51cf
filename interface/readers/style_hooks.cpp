/*
 * Turns each hook call into a selection edit on the child rich text: pos plus StyleBase, less one,
 * is the offset where styling stops. The stretch from the selection start up to that offset takes
 * one font record, and the selection start then moves there for the next call.
 */
#include "style_hooks.h"

namespace readers {

void TextStyler::ApplyTextsFont(Pos pos)
{
    if (FastWork || !child_) return;
    // Example: StyleBase 0, selection start 3, pos 8: e is 7, the four characters at offsets 3..6
    // take TextsFont, and the selection start moves to 7.
    const Pos e = pos + StyleBase - 1;
    if (pos + StyleBase > 1) {
        StyleLength = e - child_->SelStart();
        if (StyleLength > 0) {
            child_->SetHoldUnchanged(true);
            child_->SetSelLength(StyleLength);
            child_->SetSelRecord(fonts_.TextsFont);
            child_->SetHoldUnchanged(false);
        }
    }
    StyleEnd = e;
    if (e >= 0) child_->SetSelStart(e);
}

void TextStyler::applyRange(Pos pos, const FontRec& rec)
{
    if (FastWork || !child_) return;
    const Pos e = pos + StyleBase - 1;
    StyleLength = e - child_->SelStart();
    if (StyleLength <= 0) return;
    child_->SetHoldUnchanged(true);
    child_->SetSelLength(StyleLength);
    child_->SetSelRecord(rec);
    StyleEnd = e;
    if (e >= 0) child_->SetSelStart(e);
    child_->SetHoldUnchanged(false);
}

void RichTextTarget::SetSelRecord(const FontRec& rec)
{
    RichTextTarget& t = *this;
    if (t.SelFontName() != rec.FontName) t.SetSelFontName(rec.FontName);
    if (t.SelFontSize() != rec.FontSize) t.SetSelFontSize(rec.FontSize);
    if (t.SelColor() != rec.FontColor) t.SetSelColor(rec.FontColor);
    if (t.SelBold() != rec.FontBold) t.SetSelBold(rec.FontBold);
    if (t.SelItalic() != rec.FontItalic) t.SetSelItalic(rec.FontItalic);
    if (t.SelUnderline() != rec.FontUnderline) t.SetSelUnderline(rec.FontUnderline);
    if (t.SelStrikeThru() != rec.FontStrikethru) t.SetSelStrikeThru(rec.FontStrikethru);
}

} // namespace readers
