#include "render/ZODBannerText.h"

#include <algorithm>
#include <stdexcept>

#include "render/BannerColor.h"

namespace OXU {

namespace {

int FindFrom(const DLString& text, char16_t c, int from) {
  for (int i = std::max(from, 0); i < text.GetLength(); ++i)
    if (text.GetAt(i) == c) return i;
  return -1;
}

DLString Trimmed(const DLString& text) {
  DLString result(text);
  result.Trim();
  return result;
}

}  // namespace

ZODBannerText::ZODBannerText(float height, const DLString& face, int style, const DLColor& color, float scale,
                             float pageSize)
    : defaultFace_(face), defaultHeight_(0.0f), defaultStyle_(style), defaultColor_(color), scale_(scale),
      pageSize_(pageSize) {
  defaultHeight_ = BoundHeight(height);
}

float ZODBannerText::BoundHeight(float height) const {
  return std::clamp(height, 0.006f * pageSize_, std::max(0.006f * pageSize_, 0.11f * pageSize_));
}

void ZODBannerText::ClearRuns() {
  runs_.clear();
  lineHeights_.clear();
}

void ZODBannerText::AddRun() {
  BannerRun run;
  if (runs_.empty()) {
    run.face = defaultFace_;
    run.height = defaultHeight_;
    run.style = defaultStyle_;
    run.color = defaultColor_;
  } else {
    const BannerRun& last = runs_.back();
    run.face = last.face;
    run.height = last.height;
    run.style = last.style;
    run.color = last.color;
  }
  runs_.push_back(std::move(run));
}

bool ZODBannerText::LastRunIsOpen() const {
  return !runs_.empty() && runs_.back().text.GetLength() == 0 && !runs_.back().lineBreak;
}

bool ZODBannerText::ApplyTag(const DLString& tag) {
  if (!LastRunIsOpen()) AddRun();
  BannerRun& run = CurrentRun();
  static constexpr struct {
    const char16_t* name;
    int flag;
    bool closing;
  } kStyleTags[] = {{u"b", 1, false}, {u"/b", 1, true}, {u"i", 2, false},
                    {u"/i", 2, true}, {u"u", 4, false}, {u"/u", 4, true}};
  for (const auto& styleTag : kStyleTags) {
    if (tag.Compare(styleTag.name) != 0) continue;
    // A closing tag toggles, so one without its opening tag turns the style on.
    if (styleTag.closing)
      run.style ^= styleTag.flag;
    else
      run.style |= styleTag.flag;
    return true;
  }
  if (tag.Compare(u"br /") == 0 || tag.Compare(u"br/") == 0) {
    run.lineBreak = true;
    return true;
  }
  if (tag.Compare(u"/font") == 0) {
    run.face = defaultFace_;
    run.height = defaultHeight_;
    run.color = defaultColor_;
    return true;
  }
  if (tag.StartsWith(u"font ") != nullptr) {
    ApplyFontAttributes(tag.Mid(5, tag.GetLength() - 5));
    return true;
  }
  return false;
}

void ZODBannerText::ApplyFontAttributes(DLString attributes) {
  for (;;) {
    const int equals = FindFrom(attributes, u'=', 0);
    if (equals < 0) return;
    DLString name = Trimmed(attributes.Left(equals));
    // A name with blanks before it counts only by its last word.
    int blank = name.GetLength() - 1;
    while (blank >= 0 && name.GetAt(blank) != u' ') --blank;
    if (blank >= 0) name = name.Mid(blank + 1, name.GetLength() - blank - 1);
    const int second = FindFrom(attributes, u'=', equals + 1);
    const int fieldEnd = second < 0 ? attributes.GetLength() : second;
    const DLString field = Trimmed(attributes.Mid(equals + 1, fieldEnd - equals - 1));
    // The first character is the quote; an unquoted value therefore loses its first character.
    const char16_t quote = field.GetAt(0);
    const int close = FindFrom(field, quote, 1);
    const DLString value = field.Mid(1, (close < 0 ? field.GetLength() : close) - 1);
    if (name.GetLength() == 0 || value.GetLength() == 0) return;
    BannerRun& run = CurrentRun();
    if (name.Compare(u"face") == 0) {
      run.face = value;
    } else if (name.Compare(u"size") == 0) {
      run.height = BoundHeight(static_cast<float>(scale_ * value.ToDouble() / 72.0));
    } else if (name.Compare(u"color") == 0) {
      run.color = ParseBannerColor(value);
    }
    const int at = attributes.Find(value.GetData());
    const int next = at + value.GetLength() + 2;
    if (next >= attributes.GetLength()) return;
    attributes = attributes.Mid(next, attributes.GetLength() - next);
  }
}

void ZODBannerText::AddLiteralRun(const DLString& text) {
  AddRun();
  CurrentRun().text = text;
}

void ZODBannerText::AddTextPiece(const DLString& piece) {
  const int lines = piece.GetLineCount();
  for (int i = 0; i < lines; ++i) {
    if (i > 0) {
      AddRun();
      CurrentRun().lineBreak = true;
    }
    if (i == 0 && LastRunIsOpen())
      CurrentRun().text = piece.GetTextLine(i);
    else
      AddLiteralRun(piece.GetTextLine(i));
  }
}

void ZODBannerText::ParseTagged(const DLString& text) {
  int open = FindFrom(text, u'<', 0);
  if (open > 0) AddTextPiece(text.Left(open));
  while (open >= 0) {
    const int close = FindFrom(text, u'>', open + 1);
    if (close < 0) {
      AddLiteralRun(text.Mid(open, text.GetLength() - open));
      return;
    }
    DLString tag = text.Mid(open + 1, close - open - 1);
    tag.MakeLower();
    if (!ApplyTag(tag)) AddLiteralRun(text.Mid(open, close - open + 1));
    open = FindFrom(text, u'<', close + 1);
    const int pieceEnd = open < 0 ? text.GetLength() : open;
    if (pieceEnd > close + 1) AddTextPiece(text.Mid(close + 1, pieceEnd - close - 1));
  }
}

void ZODBannerText::ReplaceEntities() {
  static constexpr const char16_t* kEntities[][2] = {
      {u"&lt;", u"<"}, {u"&gt;", u">"}, {u"&amp;", u"&"}, {u"&apos;", u"'"}, {u"&quot;", u"\""}};
  for (BannerRun& run : runs_)
    for (const auto& entity : kEntities) run.text.Replace(entity[0], entity[1]);
}

void ZODBannerText::ComputeLineHeights() {
  float tallest = 0.0f;
  for (const BannerRun& run : runs_) {
    if (run.lineBreak) {
      lineHeights_.push_back(tallest);
      tallest = 0.0f;
    } else if (run.text.GetLength() > 0) {
      tallest = std::max(tallest, run.height);
    }
  }
  if (tallest > 0.0f) lineHeights_.push_back(tallest);
}

void ZODBannerText::Parse(const DLString& text) {
  ClearRuns();
  if (text.GetLength() == 0) return;
  try {
    if (text.Find(u"<") < 0) {
      const int lines = text.GetLineCount();
      for (int i = 0; i < lines; ++i) {
        if (i > 0) {
          AddRun();
          CurrentRun().lineBreak = true;
        }
        AddLiteralRun(text.GetTextLine(i));
      }
    } else {
      ParseTagged(text);
    }
  } catch (const std::exception&) {
    ClearRuns();
    AddRun();
    CurrentRun().text = u"Error Parsing Banner: ";
    CurrentRun().text += text;
    ReplaceEntities();
    return;
  }
  ReplaceEntities();
  ComputeLineHeights();
}

float ZODBannerText::GetTotalHeight() const {
  float total = 0.0f;
  for (float height : lineHeights_) total += height;
  return total;
}

}  // namespace OXU
