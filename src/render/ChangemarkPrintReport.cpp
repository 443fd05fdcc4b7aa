#include "render/ChangemarkPrintReport.h"

#include "foundation/SystemTime.h"
#include "render/DisplayListAppServices.h"

namespace OXU {

namespace {

enum ReportLabel : int {
  kCreatedBy = 20,
  kReplyBy = 21,
  kOn = 22,
  kType = 23,
  kState = 24,
  kNotViewable = 27,
  kStatusType = 29,
  kStatusState = 30,
  kStatusAsOf = 31,
  kReply = 43,
  kReplies = 44,
};

const char16_t* DefaultLabel(int id) {
  switch (id) {
    case kCreatedBy: return u"Created by: ";
    case kReplyBy: return u"Reply by :";
    case kOn: return u"On: ";
    case kType:
    case kStatusType: return u"Type: ";
    case kState:
    case kStatusState: return u"State: ";
    case kNotViewable: return u"(Not viewable)";
    case kStatusAsOf: return u"Status as of ";
    case kReply: return u"Reply";
    case kReplies: return u"Replies";
    default: return u"";
  }
}

DLString Joined(const DLString& a, const DLString& b) {
  DLString text(a);
  text += b;
  return text;
}

}  // namespace

void CChangemarkPrintReport::SetFields(int32_t number, int32_t creationTime, int32_t modificationTime,
                                       const char16_t* author, const char16_t* title, const char16_t* comment,
                                       const char16_t* state, const char16_t* category, const char16_t* currentState,
                                       const char16_t* currentCategory) {
  this->number = number;
  this->creationTime = creationTime;
  this->modificationTime = modificationTime;
  this->author = author;
  this->title = title;
  this->comment = comment;
  this->state = state;
  this->category = category;
  this->currentState = currentState;
  this->currentCategory = currentCategory;
}

DLString CChangemarkPrintReport::Label(int id) const {
  return app != nullptr ? app->GetLabel(id) : DLString(DefaultLabel(id));
}

ReportLines& CChangemarkPrintReport::BuildLines(float textHeight, float width, const ReportContext* context) {
  if (!lines.empty()) return lines;
  auto paragraph = [&](const DLString& text, bool header) {
    WrapParagraph(text.GetData(), text.GetLength(), textHeight, width, header, !header, lines);
    lines.back().paragraphEnd = true;
  };
  auto header = [&](const DLString& text) { paragraph(text, true); };
  auto detail = [&](const DLString& text) { paragraph(text, false); };
  auto emptyLine = [&] { detail(DLString()); };
  auto formatTime = [&](int32_t value) {
    if (context != nullptr && context->formatDate) return context->formatDate(value);
    char16_t buffer[256] = {0};
    System::FormatLocalTime(value, buffer);
    return DLString(buffer);
  };

  DLString title(number);
  title += u"  -  ";
  title += this->title;
  if (notViewable) {
    title += u" ";
    title += Label(kNotViewable);
  }
  header(title);

  if ((currentCategory.GetLength() > 0 || currentState.GetLength() > 0) && context != nullptr) {
    const int32_t statusTime = replies.empty() ? ShownTime() : replies.back().creationTime;
    const DLString date = statusTime != 0 ? formatTime(statusTime) : DLString();
    if (date.GetLength() > 0) {
      emptyLine();
      header(Joined(Label(kStatusAsOf), date));
    }
    header(Joined(Label(kStatusType), currentCategory));
    header(Joined(Label(kStatusState), currentState));
  }

  emptyLine();
  if (author.GetLength() > 0) detail(Joined(Label(kCreatedBy), author));
  if (ShownTime() != 0) detail(Joined(Label(kOn), formatTime(ShownTime())));
  if (category.GetLength() > 0 || state.GetLength() > 0) {
    detail(Joined(Label(kType), category));
    detail(Joined(Label(kState), state));
  }
  emptyLine();
  if (comment.GetLength() > 0) detail(comment);

  emptyLine();
  DLString count(u"--------- ");
  count += static_cast<int>(replies.size());
  count += u" ";
  count += Label(replies.size() == 1 ? kReply : kReplies);
  count += u" ---------";
  detail(count);
  emptyLine();
  emptyLine();

  for (const CChangemarkPrintReplyReport& reply : replies) {
    if (reply.author.GetLength() > 0) detail(Joined(Label(kReplyBy), reply.author));
    if (reply.creationTime != 0) detail(Joined(Label(kOn), formatTime(reply.creationTime)));
    if (reply.categoryOverride.GetLength() > 0 || reply.stateOverride.GetLength() > 0) {
      detail(Joined(Label(kType), reply.categoryOverride));
      detail(Joined(Label(kState), reply.stateOverride));
    }
    emptyLine();
    if (reply.text.GetLength() > 0) detail(reply.text);
    emptyLine();
    emptyLine();
  }
  return lines;
}

DLString CChangemarkPrintReport::NoteText(const ReportContext* context) const {
  const auto formatTime = [&](int32_t value) {
    if (context != nullptr && context->formatDate) return context->formatDate(value);
    char16_t buffer[256] = {0};
    System::FormatLocalTime(value, buffer);
    return DLString(buffer);
  };
  DLString text;
  // The label and the value, then a line feed unless both are empty or the value ends one.
  const auto labelled = [&](int label, const DLString& value) {
    const DLString name = label != 0 ? Label(label) : DLString();
    text += name;
    text += value;
    const bool endsLine = value.GetLength() > 0 && value.GetAt(value.GetLength() - 1) == u'\n';
    if (!(name.GetLength() == 0 && (value.GetLength() == 0 || endsLine))) text += u"\n";
  };
  text += title;
  if (title.GetLength() > 0 && title.GetAt(title.GetLength() - 1) != u'\n') text += u"\n";
  if (currentCategory.GetLength() > 0 || currentState.GetLength() > 0) {
    labelled(kStatusAsOf, formatTime(replies.empty() ? ShownTime() : replies.back().creationTime));
    labelled(kStatusType, currentCategory);
    labelled(kStatusState, currentState);
  }
  text += u"\n";
  labelled(kCreatedBy, author);
  labelled(kOn, formatTime(ShownTime()));
  if (category.GetLength() > 0 || state.GetLength() > 0) {
    labelled(kType, category);
    labelled(kState, state);
  }
  labelled(0, comment);
  text += u"\n--------- ";
  text += static_cast<int>(replies.size());
  text += u" ";
  text += Label(replies.size() == 1 ? kReply : kReplies);
  text += u" ---------\n\n";
  for (const CChangemarkPrintReplyReport& reply : replies) {
    text += u"\n";
    labelled(kReplyBy, reply.author);
    labelled(kOn, formatTime(reply.creationTime));
    if (reply.categoryOverride.GetLength() > 0 || reply.stateOverride.GetLength() > 0) {
      labelled(kType, reply.categoryOverride);
      labelled(kState, reply.stateOverride);
    }
    labelled(0, reply.text);
  }
  return text;
}

}  // namespace OXU
